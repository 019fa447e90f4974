/*
 * Shows the drop area over the canvas background and turns a dropped toolbox tile into a new
 * widget model. The feedback corner is mapped to canvas coordinates and snapped, a title is drawn,
 * and the account id is awaited. The model is then emitted on the widget stream for the editor to
 * handle.
 */
#include "widgets/hmi/policies/hmi_canvas_widgets_policy.h"

#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/canvas_context/component_data.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/session_ids.h"
#include "widgets/hmi/hmi_widget.h"
#include "widgets/hmi/policies/hmi_grid.h"
#include "widgets/hmi/widget_factory.h"

#include <QPointer>
#include <QQuickItem>
#include <QRandomGenerator>

namespace {

constexpr auto dropAreaView =
    "qrc:/qt-project.org/imports/Brenvox/widgets/hmi/policies/HmiCanvasDropArea.qml";

// The stored account id, or 0 when none is stored or it is no number.
QCoro::Task<qint64> storedAccountIdOrZero() {
    // Any exception from the read yields 0, so the drop still produces a model.
    try {
        const qint64 id = co_await storedAccountId();
        co_return id;
    } catch (...) {
        co_return 0;
    }
}

} // namespace

const QStringList HmiCanvasWidgetsPolicy::dropTitles = {QStringLiteral("Level"), QStringLiteral("Pressure"),
                                                        QStringLiteral("Speed"), QStringLiteral("FlowRate")};

QList<CanvasView> HmiCanvasWidgetsPolicy::showCustomWidgetsOnCanvasBackground(QObject*) {
    return {CanvasView(QUrl(QString::fromLatin1(dropAreaView)),
                       {{QStringLiteral("actions"), QVariant::fromValue(_actions)}})};
}

QString HmiCanvasWidgetsPolicy::drawTitle() {
    // bounded(n) returns 0 to n-1, so each title is equally likely and the index stays in range.
    return dropTitles.at(int(QRandomGenerator::global()->bounded(quint32(dropTitles.size()))));
}

QCoro::Task<> HmiCanvasWidgetsPolicy::_onAcceptWithDetails(std::shared_ptr<ComponentData> tile,
                                                           QPointF feedbackTopLeft) {
    if (!tile || !hasCanvas() || isSaving)
        co_return;
    const auto* canvasItem = qobject_cast<const QQuickItem*>(canvasReader().stateReader.canvasGlobalKey());
    if (!canvasItem || canvasItem->width() <= 0 || canvasItem->height() <= 0)
        co_return;
    // The point goes from scene to item, then to canvas, then is snapped: a canvas point of (29,
    // -9) becomes (20, 0) on the 20-px grid.
    const QPointF local = canvasItem->mapFromScene(feedbackTopLeft);
    const QPointF position = HmiGrid::snap(canvasReader().stateReader.fromCanvasCoordinates(local), dropGrid);
    const QString title = drawTitle();
    const QString type = tile->type();

    // Taken before the await. After it, a destroyed policy set, a lost canvas or a save that
    // started meanwhile stops the drop.
    const QPointer<QObject> alive = _lifetime();
    QCoro::Task<qint64> readAccount = storedAccountIdOrZero();
    const qint64 accountId = co_await std::move(readAccount);
    if (!alive || !hasCanvas() || isSaving)
        co_return;

    hideAllHighlights();
    auto model = HmiWidgetModel::fromData(accountId, std::nullopt, -1, std::nullopt, std::nullopt,
                                          position.x(), position.y(), std::vector<TagModel>{}, title, type);
    // Never built: it only carries the kind's tag names to the configuration dialog. The model owns it
    // through its notifier; the wrapper holds no reference back.
    auto* wrapper = new HmiWidget(model->notifier());
    wrapper->setDefaultTags(WidgetFactory::defaultTagsOf(type));
    model->setHmiWidget(wrapper);
    emit widgetStreamController().widgetAdded(model);
}
