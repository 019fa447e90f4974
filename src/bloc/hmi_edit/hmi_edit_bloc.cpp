/*
 * Drives an HMI's screen in viewing or editing mode. It saves edits, refreshes live widget values,
 * opens widget and command dialogs, and sends commands whose status it then polls. _editing tracks
 * the mode last emitted through _emitMode, and refreshes and dialogs remember the state before
 * them so the page can return to it. pushValues logs and checks the live values, hands them to
 * each widget's view and marks widgets stale. A sent command's ids feed a periodic timer whose
 * ticks read each status and post an internal update event until none is pending.
 */
#include "bloc/hmi_edit/hmi_edit_bloc.h"

#include "core/async/run_detached.h"
#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "core/text/number_text.h"
#include "data/models/hmi_widget_view.h"
#include "data/models/json_fields.h"
#include "data/repository/i_hmi_repository.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(logHmiEdit, "brenvox.hmiedit")

const QString component = QStringLiteral("HmiEditBloc");

QString idText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

// A value as the service sent it: whole JSON numbers as integers, reals in their shortest form.
QString valueText(const QVariant& value) {
    // Invalid and null variants both print null. Lists and maps recurse: a list of true and 3
    // prints [true, 3], and a map prints its fields in the map's key order, such as {a: 1, b:
    // null}.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::realText(value.toDouble());
    case QMetaType::QVariantList: {
        QStringList elements;
        for (const QVariant& element : value.toList())
            elements.append(valueText(element));
        return QLatin1Char('[') + elements.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList fields;
        const QVariantMap map = value.toMap();
        for (auto field = map.cbegin(); field != map.cend(); ++field)
            fields.append(field.key() + QStringLiteral(": ") + valueText(field.value()));
        return QLatin1Char('{') + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        // Any other type falls back to QVariant's string conversion.
        return value.toString();
    }
}

// Hands each widget of the HMI its new values, in arrival order, widgets in order of first appearance.
// Throws when a value names no widget, before any widget is called.
void pushValues(const HmiModel& hmi, const std::vector<HmiWidgetValueModel>& values) {
    qCDebug(logHmiEdit).noquote()
        << QStringLiteral("HmiRefresh: got %1 values for hmi %2").arg(values.size()).arg(hmi.id);
    // Each value is logged before any check, so a batch that is then refused still shows in the
    // debug log.
    for (const HmiWidgetValueModel& value : values) {
        qCDebug(logHmiEdit).noquote() << QStringLiteral("  value: wid=%1 ch=%2 dev=%3 val=%4")
                                             .arg(idText(value.widgetId), idText(value.channelId),
                                                  idText(value.deviceId), valueText(value.value));
    }
    std::vector<qint64> widgetIds;
    // In the first pass every value must name a widget, and ids are collected once each in
    // first-seen order: values for 5, 3, 5 give [5, 3].
    for (const HmiWidgetValueModel& value : values) {
        if (!value.widgetId)
            throw FormatException(QStringLiteral("a live value has no widgetId"));
        if (std::find(widgetIds.begin(), widgetIds.end(), *value.widgetId) == widgetIds.end())
            widgetIds.push_back(*value.widgetId);
    }
    std::vector<const HmiWidgetModel*> fresh;
    for (const qint64 widgetId : widgetIds) {
        const auto found = std::find_if(hmi.widgets.begin(), hmi.widgets.end(),
                                        [widgetId](const std::shared_ptr<HmiWidgetModel>& widget) {
                                            return widget && widget->id == widgetId;
                                        });
        // A widget that is not found, or has no view, is logged and then skipped when
        // HmiWidgetView::of yields nothing.
        const std::shared_ptr<HmiWidgetModel> widget = found != hmi.widgets.end() ? *found : nullptr;
        QObject* view = widget ? widget->hmiWidget() : nullptr;
        qCDebug(logHmiEdit).noquote()
            << QStringLiteral("  push wid=%1 → widget=%2 hasRef=%3")
                   .arg(QString::number(widgetId),
                        widget && widget->title ? *widget->title : QStringLiteral("null"),
                        view ? QStringLiteral("true") : QStringLiteral("false"));
        HmiWidgetView* target = HmiWidgetView::of(view);
        if (!target)
            continue;
        std::vector<HmiWidgetValueModel> own;
        // Each widget receives only its own values, still in arrival order; widget 5 in the
        // example above gets both of its values in one call.
        std::copy_if(values.begin(), values.end(), std::back_inserter(own),
                     [widgetId](const HmiWidgetValueModel& value) { return value.widgetId == widgetId; });
        target->pushUpdate(own);
        fresh.push_back(widget.get());
    }
    // What this answer did not bring is old by now.
    for (const std::shared_ptr<HmiWidgetModel>& widget : hmi.widgets) {
        // Pushed widgets are cleared of staleness and all others are marked stale, including those
        // skipped for having no view.
        if (widget)
            widget->setValuesStale(std::find(fresh.begin(), fresh.end(), widget.get()) == fresh.end());
    }
}

void markAllStale(const HmiModel& hmi) {
    for (const std::shared_ptr<HmiWidgetModel>& widget : hmi.widgets) {
        if (widget)
            widget->setValuesStale(true);
    }
}

// Idle and in-flight commands are still pending; any other status counts as settled and can stop
// the polling.
bool isPending(HmiCommandStatus status) {
    return status == HmiCommandStatus::idle || status == HmiCommandStatus::inflight;
}

} // namespace

HmiEditBloc::HmiEditBloc(IHmiRepository& repository, QObject* parent)
    : Bloc(HmiEditUnitialized{}, parent), _repository(repository) {
    on(&HmiEditBloc::_onAddWidget);
    on(&HmiEditBloc::_onAddWidgetDone);
    on(&HmiEditBloc::_onNormal);
    on(&HmiEditBloc::_onStartEdit);
    on(&HmiEditBloc::_onSaveChanges);
    on(&HmiEditBloc::_onCancelEdit);
    on(&HmiEditBloc::_onRefreshRequest);
    on(&HmiEditBloc::_onOpenWidgetDialog);
    on(&HmiEditBloc::_onOpenCommandDialog);
    on(&HmiEditBloc::_onOpenDialogComplete);
    on(&HmiEditBloc::_onSendCommand);
    on(&HmiEditBloc::_onCheckCommandStatus);
    on(&HmiEditBloc::_onCommandStatusUpdate);
}

std::vector<qint64> HmiEditBloc::commandIdsOf(const ApiResult& result) {
    // Non-integer entries are dropped, so an answer of [12, "x", 14] gives 12 and 14. No JSON, or
    // JSON that is not an array, gives no ids.
    std::vector<qint64> ids;
    const JsonDocumentPointer answer = result.response.json();
    if (!answer)
        return ids;
    try {
        for (JsonValue element : asArray(answer->root(), "the answer")) {
            if (const std::optional<qint64> id = ifInteger(element))
                ids.push_back(*id);
        }
    } catch (const FormatException&) {
        // Not a list: no ids.
    }
    return ids;
}

HmiCommandStatus HmiEditBloc::commandStatusOf(const ApiResult& result) {
    const JsonDocumentPointer answer = result.response.json();
    // A failed call, an unreadable answer and a status the parser refuses all map to apiFailure.
    if (!result.success || !answer)
        return HmiCommandStatus::apiFailure;
    try {
        return hmiCommandStatusFromJson(answer->root());
    } catch (const FormatException&) {
        return HmiCommandStatus::apiFailure;
    }
}

QCoro::Task<> HmiEditBloc::_onAddWidget(const HmiEditAddWidgetEvent& event) {
    emitState(HmiEditAddWidget{event.model});
    co_return;
}

QCoro::Task<> HmiEditBloc::_onAddWidgetDone(const HmiEditAddWidgetDoneEvent& event) {
    emitState(HmiEditAddWidgetDone{event.model});
    co_return;
}

void HmiEditBloc::_emitMode(bool editing) {
    // _editing is set before the state is emitted, so it always matches the mode state last sent
    // from here.
    _editing = editing;
    if (editing)
        emitState(HmiEditEditState{});
    else
        emitState(HmiEditNormalState{});
}

QCoro::Task<> HmiEditBloc::_onNormal(const HmiEditNormalEvent&) {
    _emitMode(false);
    co_return;
}

QCoro::Task<> HmiEditBloc::_onStartEdit(const HmiEditStartEdit&) {
    _emitMode(true);
    co_return;
}

QCoro::Task<> HmiEditBloc::_onSaveChanges(const HmiEditSaveChangesEvent& event) {
    const Guard alive = guard();
    // A save ends in viewing mode, whatever passes meanwhile.
    _editing = false;
    emitState(HmiEditLoading{});
    std::exception_ptr failure;
    try {
        // Editing mode can be entered before any HMI is shown.
        if (!event.hmi)
            throw StateError(QStringLiteral("no HMI is shown"));
        QCoro::Task<bool> save = _repository.saveHmi(event.hmi);
        co_await std::move(save);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // The message is the failure's text form behind an "Error: " prefix; this also covers a
    // missing HMI.
    if (failure)
        emitState(HmiEditSaveError{QStringLiteral("Error: ") + failureTextForm(failure)});
    else
        emitState(HmiEditSaveSuccess{event.hmi});
}

QCoro::Task<> HmiEditBloc::_onCancelEdit(const HmiEditCancelEdit&) {
    emitState(HmiEditVerifyCancelState{});
    co_return;
}

QCoro::Task<> HmiEditBloc::_onRefreshRequest(const HmiRefreshRequestEvent& event) {
    const Guard alive = guard();
    // The state before the refresh decides, once the values arrive, whether editing mode comes
    // back.
    _stateBeforeRefresh = state();
    emitState(HmiRefreshLoadingState{});
    std::exception_ptr failure;
    try {
        if (!event.hmi)
            throw StateError(QStringLiteral("no HMI to refresh"));
        QCoro::Task<std::vector<HmiWidgetValueModel>> read = _repository.getHmiValues(event.hmi->id);
        const std::vector<HmiWidgetValueModel> values = co_await std::move(read);
        // This is checked inside the try as well, so values are never pushed to the widgets of a
        // bloc that is gone.
        if (!alive)
            co_return;
        // The HMI of the event, not whichever the editor shows by now.
        pushValues(*event.hmi, values);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // On failure every widget turns stale and the saved state is dropped; the page stays in the
    // error state rather than returning to a mode.
    if (failure) {
        if (event.hmi)
            markAllStale(*event.hmi);
        _stateBeforeRefresh.reset();
        // The flag is true only for the first failure of a run. std::exchange returns the old
        // value, so later failures give false until a successful refresh clears _refreshFailing.
        emitState(
            HmiRefreshLoadingErrorState{failureTextForm(failure), !std::exchange(_refreshFailing, true)});
        co_return;
    }
    _refreshFailing = false;
    // Only editing mode survives a refresh; a refresh started from any other state, a dialog's
    // included, ends in viewing mode.
    const bool wasEditing =
        _stateBeforeRefresh && std::holds_alternative<HmiEditEditState>(*_stateBeforeRefresh);
    // A save pressed meanwhile has left editing mode: the refresh must not bring it back.
    _emitMode(wasEditing && _editing);
    _stateBeforeRefresh.reset();
}

QCoro::Task<> HmiEditBloc::_onOpenWidgetDialog(const HmiOpenWidgetDialogEvent& event) {
    // The state that was showing is kept so _onOpenDialogComplete can bring it back.
    _stateBeforeDialog = state();
    emitState(HmiOpenWidgetDialogState{event.componentData, event.widgetModel});
    co_return;
}

QCoro::Task<> HmiEditBloc::_onOpenCommandDialog(const HmiOpenCommandDialogEvent& event) {
    _stateBeforeDialog = state();
    emitState(HmiOpenCommandDialogState{event.componentData, event.widgetModel});
    co_return;
}

QCoro::Task<> HmiEditBloc::_onOpenDialogComplete(const HmiOpenDialogEventComplete&) {
    // With nothing saved, the page goes to viewing mode. _editing follows only when a mode state
    // is restored; any other restored state leaves it as it was.
    const HmiEditState restored = _stateBeforeDialog.value_or(HmiEditNormalState{});
    if (std::holds_alternative<HmiEditEditState>(restored) ||
        std::holds_alternative<HmiEditNormalState>(restored))
        _editing = std::holds_alternative<HmiEditEditState>(restored);
    emitState(restored);
    co_return;
}

QCoro::Task<> HmiEditBloc::_onSendCommand(const HmiEditSendCommandEvent& event) {
    const Guard alive = guard();
    const qint64 widgetId = event.widgetId;
    emitState(HmiEditCommandInFlightState{widgetId, event.widget});
    QCoro::Task<ApiResult> write = _repository.writeCommand(event.values);
    const ApiResult result = co_await std::move(write);
    if (!alive)
        co_return;
    // Success carries the ids that commandIdsOf parsed from the answer; failure carries the
    // response's message.
    if (result.success)
        emitState(HmiEditSendCommandSuccess{widgetId, commandIdsOf(result), event.widget});
    else
        emitState(HmiEditSendCommandFailure{widgetId, result.response.message, event.widget});
}

QCoro::Task<> HmiEditBloc::_onCheckCommandStatus(const HmiEditCheckCommandStatusEvent& event) {
    // Nothing to check: a timer would only post empty updates for ever.
    if (!event.commandIds.empty()) {
        // The batch is shared by the timer's lambda and every check it starts, so its checking
        // flag and timer outlive this handler.
        auto batch = std::make_shared<StatusBatch>();
        batch->commandIds = event.commandIds;
        batch->widgetId = event.widgetId;
        batch->widget = event.widget;
        // Ticks every _statusCheckIntervalMs and starts a detached check on each tick.
        batch->timer = startPeriodicTimer(_statusCheckIntervalMs, [this, batch] {
            // A slow read must not overlap the next one: an older answer could land after the settling.
            if (batch->checking)
                return;
            runDetached(_checkCommandStatus(batch), component);
        });
    }
    // Back to the mode the command was sent in: a command in editing mode keeps editing.
    _emitMode(_editing);
    co_return;
}

QCoro::Task<> HmiEditBloc::_checkCommandStatus(std::shared_ptr<StatusBatch> batch) {
    const Guard alive = guard();
    // The flag stays set for the whole sequence of reads, which run one after another in the order
    // of the ids.
    batch->checking = true;
    std::vector<HmiCommandStatus> statuses;
    statuses.reserve(batch->commandIds.size());
    for (const qint64 id : batch->commandIds) {
        QCoro::Task<ApiResult> read = _repository.getCommandStatus(id);
        const ApiResult result = co_await std::move(read);
        if (!alive)
            co_return;
        statuses.push_back(commandStatusOf(result));
    }
    batch->checking = false;
    // Polling stops once nothing is pending: [apiFailure, inflight] keeps the timer running, while
    // [apiFailure, apiFailure] stops and frees it. The last statuses are still posted below.
    if (std::none_of(statuses.begin(), statuses.end(), isPending) && batch->timer) {
        batch->timer->stop();
        batch->timer->deleteLater();
    }
    // The update is posted as an event rather than emitted, so it goes through
    // _onCommandStatusUpdate like any other input.
    add(HmiEditInternalCommandStatusUpdate(batch->commandIds, batch->widgetId, std::move(statuses),
                                           batch->widget));
}

QCoro::Task<> HmiEditBloc::_onCommandStatusUpdate(const HmiEditInternalCommandStatusUpdate& event) {
    emitState(HmiEditUpdateCommandStatusState{event.widgetId(), event.commandIds(), event.statuses(),
                                              event.widget()});
    co_return;
}
