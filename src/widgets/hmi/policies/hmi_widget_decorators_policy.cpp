/*
 * Builds the overlay for a selected widget and carries out its option buttons. A selected
 * component gets a decorations view holding the actions object, its id, the top and bottom button
 * rows and the highlight rectangle, all converted through the state reader. The buttons lead to a
 * trend graph built from the widget's tags, a confirm-then-remove dialog, or events posted to the
 * edit state holder. The asynchronous steps take a guard on the lifetime object before awaiting
 * and stop if it is gone.
 */
#include "widgets/hmi/policies/hmi_widget_decorators_policy.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bloc/trend/trend_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/component_data.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/repository/session_ids.h"
#include "services/navigator_service.h"
#include "widgets/hmi/hmi_palette.h"
#include "widgets/hmi/show_hmi_confirm_delete_widget_dialog.h"

#include <QPointer>
#include <algorithm>

namespace {

constexpr auto decorationsView =
    "qrc:/qt-project.org/imports/Brenvox/widgets/hmi/policies/HmiWidgetDecorations.qml";

// Indexed by the number of series already added, so colours follow blue, green, orange, red even
// when tags without a channel are skipped.
const QColor seriesColors[HmiWidgetDecoratorsPolicy::maxTrendSeries] = {HmiPalette::blue, HmiPalette::green,
                                                                        HmiPalette::orange, HmiPalette::red};

QCoro::Task<qint64> storedUserIdOrZero() {
    try {
        const qint64 id = co_await storedUserId();
        co_return id;
    } catch (...) {
        co_return 0;
    }
}

bool selected(const ComponentData& component) {
    const auto& model = component.dynamicData();
    // A model whose highlighted flag is unset counts as not selected.
    return model && model->highlighted().value_or(false);
}

} // namespace

CanvasView HmiWidgetDecoratorsPolicy::showCustomWidgetWithComponentDataOver(
    QObject*, const std::shared_ptr<ComponentData>& component) {
    if (!component || !selected(*component))
        return {};
    const QRectF frame = highlight(*component);
    return CanvasView(QUrl(QString::fromLatin1(decorationsView)),
                      {{QStringLiteral("actions"), QVariant::fromValue(_actions)},
                       {QStringLiteral("componentId"), component->id()},
                       {QStringLiteral("topOptions"), componentTopOptions(*component)},
                       {QStringLiteral("bottomOptions"), componentBottomOptions(*component)},
                       {QStringLiteral("highlightRect"), frame}});
}

QVariantMap HmiWidgetDecoratorsPolicy::componentTopOptions(const ComponentData& component) const {
    const QPointF corner = canvasReader().stateReader.toCanvasCoordinates(component.position());
    const auto& model = component.dynamicData();
    // Setpoints shows only for a writeable widget with at least one value, and a missing writeable
    // flag counts as false. Remove follows edit mode, and trend always shows. The row stands 35
    // pixels above the converted top-left corner.
    const bool hasValues = model && model->values() && !model->values()->empty();
    const bool writeable = model && model->writeable.value_or(false);
    return {{QStringLiteral("x"), corner.x()},
            {QStringLiteral("y"), corner.y() - 35},
            {QStringLiteral("remove"), isEditing},
            {QStringLiteral("trend"), true},
            {QStringLiteral("setpoints"), hasValues && writeable}};
}

QVariantMap HmiWidgetDecoratorsPolicy::componentBottomOptions(const ComponentData& component) const {
    const QPointF bottomLeft = canvasReader().stateReader.toCanvasCoordinates(
        component.position() + QPointF(0, component.size().height()));
    // The row sits 16 pixels left of and 8 pixels below the converted bottom-left corner.
    return {{QStringLiteral("x"), bottomLeft.x() - 16},
            {QStringLiteral("y"), bottomLeft.y() + 8},
            {QStringLiteral("properties"), isEditing}};
}

QRectF HmiWidgetDecoratorsPolicy::highlight(const ComponentData& component) const {
    const auto& state = canvasReader().stateReader;
    // The corner moves 2 units up and left before conversion, and the size grows by 4 before
    // scaling, so the frame sits 2 units outside each side. A 100 x 50 component at scale 2 gives
    // a 208 x 108 rectangle.
    const QPointF corner = state.toCanvasCoordinates(component.position() - QPointF(2, 2));
    const QSizeF size = (component.size() + QSizeF(4, 4)) * state.scale();
    return {corner, size};
}

std::shared_ptr<SavedTrendGraphModel> HmiWidgetDecoratorsPolicy::trendGraphOf(const HmiWidgetModel& model,
                                                                              const HmiModel* hmi,
                                                                              qint64 userId,
                                                                              const DeviceModel* device) {
    auto graph = std::make_shared<SavedTrendGraphModel>();
    graph->id = -1;
    // With no title the graph name is an empty string. Without an HMI, the account and role fields
    // stay as the default-constructed graph has them.
    graph->name = model.title.value_or(QString());
    if (hmi) {
        graph->accountId = hmi->accountId;
        graph->editRoleId = hmi->editRoleId;
        graph->viewRoleId = hmi->viewRoleId;
    }
    graph->createdByUserId = userId;
    // Without a device id or tags, the graph is returned with no series.
    if (!model.deviceId || !model.tags)
        return graph;
    // Only the first four tags are looked at, and a tag without a channel still uses up one of the
    // four. With six tags where the second lacks a channel, the result is three series.
    const size_t considered = std::min(model.tags->size(), size_t(maxTrendSeries));
    for (size_t index = 0; index < considered; ++index) {
        const TagModel& tag = (*model.tags)[index];
        if (!tag.channelId)
            continue;
        auto series = std::make_shared<TrendSeriesModel>();
        series->deviceId = *model.deviceId;
        series->channelId = *tag.channelId;
        // The tag's channel id is kept unless the device is known and the channel resolves to a
        // number for the trend page.
        if (device) {
            const auto channel =
                ChannelAddressing::findChannel(*device, tag.channelId, ChannelAddressing::hmiTag);
            if (const auto number = channel ? ChannelAddressing::channelNumber(*channel, device->partNumber,
                                                                               ChannelAddressing::trendPage)
                                            : std::nullopt)
                series->channelId = *number;
        }
        // At most three series exist before this push, so the index stays within the four colours.
        series->color = seriesColors[graph->seriesList.size()];
        graph->seriesList.push_back(series);
    }
    return graph;
}

QCoro::Task<> HmiWidgetDecoratorsPolicy::showTrend(std::shared_ptr<HmiWidgetModel> model) {
    if (!model)
        co_return;
    // If the policy set goes while the user id is read, the guard turns null and nothing is set.
    const QPointer<QObject> alive = _lifetime();
    QCoro::Task<qint64> readUser = storedUserIdOrZero();
    const qint64 userId = co_await std::move(readUser);
    if (!alive || !trendBloc)
        co_return;
    const std::shared_ptr<DeviceModel> device = bvxdata::deviceWithId(bvxdata::bvxDevices, model->deviceId);
    // The graph is set before the event is posted and the trend route pushed, so the event's
    // handler can read it.
    trendBloc->selectedGraph = trendGraphOf(*model, hmiModel.get(), userId, device.get());
    trendBloc->add(TrendUnitializedEvent{false});
    NavigationService::instance().pushNamed(QStringLiteral("/trend"));
}

QCoro::Task<> HmiWidgetDecoratorsPolicy::showHMIConfirmDeleteWidgetDialog(QString componentId) {
    const QPointer<QObject> alive = _lifetime();
    QCoro::Task<bool> asking = showHmiConfirmDeleteWidgetDialog();
    // A declined dialog, a destroyed policy set or a lost canvas ends here without removing
    // anything.
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !alive || !hasCanvas())
        co_return;
    const auto component = canvasReader().modelReader.getComponent(componentId);
    if (!component)
        co_return;
    const std::shared_ptr<HmiWidgetModel> model = component->dynamicData();
    canvasWriter().modelWriter.removeComponent(componentId);
    // std::erase compares shared pointers, so only entries pointing to this very model object
    // leave the HMI's widget list.
    if (hmiModel && model)
        std::erase(hmiModel->widgets, model);
}

void HmiWidgetDecoratorsPolicy::openCommandDialog(const QString& componentId) {
    const auto component = canvasReader().modelReader.getComponent(componentId);
    // Nothing is posted if the component is not found or no edit state holder is set.
    if (component && hmiEditBloc)
        hmiEditBloc->add(HmiOpenCommandDialogEvent{component, component->dynamicData()});
}

void HmiWidgetDecoratorsPolicy::openWidgetDialog(const QString& componentId) {
    const auto component = canvasReader().modelReader.getComponent(componentId);
    if (component && hmiEditBloc)
        hmiEditBloc->add(HmiOpenWidgetDialogEvent{component, component->dynamicData()});
}
