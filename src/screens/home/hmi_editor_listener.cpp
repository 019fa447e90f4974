// The HMI editor's listener: the side effects of each state of its state holder, in order, and the
// snapshots behind "Discard Changes".
#include "screens/home/hmi_editor_state.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "core/async/run_detached.h"
#include "core/errors/failure_text.h"
#include "core/ui/guarded_action.h"
#include "core/ui/toast_service.h"
#include "data/api/json_document.h"
#include "data/models/hmi_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/show_command_hmi_widget_dialog.h"
#include "dialogs/show_hmi_discard_changes_dialog.h"
#include "screens/home/hmi_editor_loader.h"
#include "widgets/hmi/hmi_widget.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(logHmiEditor)

namespace {

// The component name given to runDetached for every task this file starts without awaiting.
const QString editorComponent = QStringLiteral("HmiEditor");

} // namespace

// Each bloc state change re-emits modeChanged and runs the listener detached. Several listeners
// can therefore be in flight at once, which is why each coroutine below checks that the editor
// still exists after every await.
void HmiEditorState::_onStateChanged() {
    emit modeChanged();
    runDetached(_listen(_editBloc->state()), editorComponent);
}

// A linear search of the shown HMI's widgets by id that skips null entries. It returns null when
// there is no HMI or no widget matches.
std::shared_ptr<HmiWidgetModel> HmiEditorState::_widgetById(qint64 id) const {
    if (!_hmi)
        return nullptr;
    for (const std::shared_ptr<HmiWidgetModel>& widget : _hmi->widgets) {
        if (widget && widget->id == id)
            return widget;
    }
    return nullptr;
}

// Takes the state by value, so the coroutine keeps its own copy across awaits even after the bloc
// moves on. The shown HMI first gets this editor as its editing context. Each state kind has one
// branch: the permission and dialog branches await, and the rest act at once.
QCoro::Task<> HmiEditorState::_listen(HmiEditState state) {
    HmiEditBloc& bloc = editBloc();
    if (_hmi)
        _hmi->editorContext = this;

    if (const auto* inFlight = std::get_if<HmiEditCommandInFlightState>(&state)) {
        if (inFlight->widget)
            inFlight->widget->setCommandStatuses({HmiCommandStatus::unknown});
    } else if (const auto* sent = std::get_if<HmiEditSendCommandSuccess>(&state)) {
        // A sent command is followed at once by a status check for its ids. Its widget shows one
        // in-flight status per id, e.g. three ids give three inflight marks.
        bloc.add(HmiEditCheckCommandStatusEvent{sent->commandIds, sent->widgetId, sent->widget});
        if (sent->widget)
            sent->widget->setCommandStatuses(
                std::vector<HmiCommandStatus>(sent->commandIds.size(), HmiCommandStatus::inflight));
    } else if (const auto* update = std::get_if<HmiEditUpdateCommandStatusState>(&state)) {
        // The new statuses go on the widget model and are redrawn only when its view is an
        // HmiWidget. Either way the bloc then returns to the mode it records.
        if (update->widget) {
            update->widget->setCommandStatuses(update->statuses);
            if (auto* view = qobject_cast<HmiWidget*>(update->widget->hmiWidget()))
                view->updateStatusIndicators();
        }
        _backToMode();
    } else if (const auto* failed = std::get_if<HmiEditSendCommandFailure>(&state)) {
        ToastService::instance().showFailureToast(QStringLiteral("Command failed.  Error message is: ") +
                                                  failed->errorMessage);
        if (failed->widget)
            failed->widget->setCommandStatuses({HmiCommandStatus::apiFailure});
        _backToMode();
    } else if (const auto* refreshFailed = std::get_if<HmiRefreshLoadingErrorState>(&state)) {
        // A toast appears only when the state marks the failure as the first, but the bloc returns
        // to normal mode either way.
        if (refreshFailed->firstFailure)
            ToastService::instance().showFailureToast(QStringLiteral("Live values could not be refreshed: ") +
                                                      refreshFailed->message);
        bloc.add(HmiEditNormalEvent{});
    } else if (std::holds_alternative<HmiEditLoading>(state)) {
        // The layout being saved takes no edit until the answer.
        _policySet->isSaving = true;
        // Saving also leaves editing on the page side: isEditing clears and any highlights are
        // hidden.
        _leaveEditing();
    } else if (const auto* saveError = std::get_if<HmiEditSaveError>(&state)) {
        _policySet->isSaving = false;
        ToastService::instance().showFailureToast(QStringLiteral("Error saving HMI: ") + saveError->message);
        bloc.add(HmiEditNormalEvent{});
    } else if (const auto* saved = std::get_if<HmiEditSaveSuccess>(&state)) {
        _policySet->isSaving = false;
        ToastService::instance().showSuccessToast(QStringLiteral("Successfully saved HMI changes."));
        // The HMI saved, which need not be the one shown by now.
        _dropSnapshot(saved->hmi);
        bloc.add(HmiEditNormalEvent{});
    } else if (const auto* add = std::get_if<HmiEditAddWidget>(&state)) {
        QCoro::Task<> asking = _onAddWidgetAsked(add->model);
        co_await std::move(asking);
    } else if (const auto* widgetDialog = std::get_if<HmiOpenWidgetDialogState>(&state)) {
        // The lambda copies the dialog state, so the data stays valid when the permission check
        // ends after the bloc has moved to another state.
        QCoro::Task<> asking = _openDialogIfGranted(
            QStringLiteral("hmiEdit"), QStringLiteral("HMI Edit"), [this, dialog = *widgetDialog] {
                return configDialog(editBloc(), dialog.widgetModel, dialog.componentData);
            });
        co_await std::move(asking);
    } else if (const auto* commandDialog = std::get_if<HmiOpenCommandDialogState>(&state)) {
        QCoro::Task<> asking = _openDialogIfGranted(
            QStringLiteral("hmiModify"), QStringLiteral("HMI Modify"), [this, dialog = *commandDialog] {
                return showWidgetCommandDialog(editBloc(), dialog.widgetModel);
            });
        co_await std::move(asking);
    } else if (const auto* added = std::get_if<HmiEditAddWidgetDone>(&state)) {
        _addWidget(added->model);
    } else if (std::holds_alternative<HmiEditVerifyCancelState>(state)) {
        QCoro::Task<> asking = _onVerifyCancel();
        co_await std::move(asking);
    } else {
        // Any other state is judged by its own kind, or for a refresh by the state held before it.
        // For example, a refresh begun in editing mode runs the editing permission check again.
        const std::optional<HmiEditState>& before = bloc.stateBeforeRefresh();
        if (std::holds_alternative<HmiEditEditState>(state) ||
            (before && std::holds_alternative<HmiEditEditState>(*before))) {
            QCoro::Task<> checking = _onEditing();
            co_await std::move(checking);
        } else if (std::holds_alternative<HmiEditNormalState>(state) ||
                   (before && std::holds_alternative<HmiEditNormalState>(*before))) {
            _leaveEditing();
        }
    }
}

// Copies the repositories into locals, so they stay alive for the whole check. Any exception from
// the guarded check is logged and reads as refused, so callers only ever see true or false.
QCoro::Task<bool> HmiEditorState::_granted(QString permissionKey, QString roleName) {
    const std::shared_ptr<UserRepository> users = _users;
    const std::shared_ptr<AccountRepository> accounts = _accounts;
    bool granted = false;
    try {
        QCoro::Task<bool> check = runGuarded(QPointer<QObject>(this), permissionKey,
                                             RefusalName::fixed(roleName), *users, *accounts);
        granted = co_await std::move(check);
    } catch (...) {
        qCWarning(logHmiEditor).noquote() << QStringLiteral("HmiEditor: the permission check failed: ") +
                                                 currentFailureTextForm().simplified();
    }
    co_return granted;
}

// A dropped widget needs the hmiEdit permission. When granted, its configuration dialog opens with
// no component data.
QCoro::Task<> HmiEditorState::_onAddWidgetAsked(std::shared_ptr<HmiWidgetModel> model) {
    const QPointer<HmiEditorState> self(this);
    QCoro::Task<bool> check = _granted(QStringLiteral("hmiEdit"), QStringLiteral("HMI Edit"));
    const bool granted = co_await std::move(check);
    // The editor may be destroyed while the check waits; after that nothing of it is touched.
    if (!self)
        co_return;
    // A refused drop goes back to editing mode, where it came from.
    if (!granted) {
        editBloc().add(HmiEditStartEdit{});
        co_return;
    }
    QCoro::Task<> showing = configDialog(editBloc(), std::move(model), nullptr);
    co_await std::move(showing);
}

// Unless the editor is gone, the bloc is always told the dialog step is complete. A refusal skips
// only the dialog itself.
QCoro::Task<> HmiEditorState::_openDialogIfGranted(QString permissionKey, QString roleName,
                                                   std::function<QCoro::Task<>()> open) {
    const QPointer<HmiEditorState> self(this);
    QCoro::Task<bool> check = _granted(std::move(permissionKey), std::move(roleName));
    const bool granted = co_await std::move(check);
    if (!self)
        co_return;
    if (granted) {
        // The dialog returns as soon as it is shown.
        QCoro::Task<> showing = open();
        co_await std::move(showing);
        if (!self)
            co_return;
    }
    editBloc().add(HmiOpenDialogEventComplete{});
}

// Returns to the mode the bloc reports: editingMode posts HmiEditStartEdit, otherwise
// HmiEditNormalEvent.
void HmiEditorState::_backToMode() {
    if (editBloc().editingMode())
        editBloc().add(HmiEditStartEdit{});
    else
        editBloc().add(HmiEditNormalEvent{});
}

// Highlights are hidden only on a change out of editing with a canvas present; a repeat call just
// keeps isEditing false.
void HmiEditorState::_leaveEditing() {
    // Viewing mode begins with nothing selected: a selection from editing would keep its edit buttons.
    if (std::exchange(_policySet->isEditing, false) && _policySet->hasCanvas())
        _policySet->hideAllHighlights();
}

// Editing needs hmiModify, and a refusal sends the bloc back to normal mode. When granted, the
// layout is snapshotted, but only once per HMI, so repeated entries keep the first snapshot for
// "Discard Changes".
QCoro::Task<> HmiEditorState::_onEditing() {
    const QPointer<HmiEditorState> self(this);
    QCoro::Task<bool> check = _granted(QStringLiteral("hmiModify"), QStringLiteral("HMI Modify"));
    const bool granted = co_await std::move(check);
    if (!self)
        co_return;
    if (!granted) {
        editBloc().add(HmiEditNormalEvent{});
        co_return;
    }
    _policySet->isEditing = true;
    _takeSnapshot();
}

QCoro::Task<> HmiEditorState::_onVerifyCancel() {
    const QPointer<HmiEditorState> self(this);
    QCoro::Task<std::optional<bool>> asking = showHmiDiscardChangesDialog();
    const std::optional<bool> discard = co_await std::move(asking);
    if (!self)
        co_return;
    // A dismissal counts as "No": back to editing, so the controls show again.
    if (!discard.value_or(false)) {
        editBloc().add(HmiEditStartEdit{});
        co_return;
    }
    // Normal mode is posted first, then the saved layout replaces the widgets. With no snapshot,
    // or one that fails to parse, the widgets stay as they are and no reload runs.
    editBloc().add(HmiEditNormalEvent{});
    if (_restoreSnapshot()) {
        // The reload's refresh brings the values back to the restored widgets.
        runDetached(loadHmi(_hmi), editorComponent);
    }
}

// The new widget takes the shown HMI's account and HMI ids, plus an id from
// HmiEditorLoader::nextWidgetId. Without an HMI or a widget nothing happens.
void HmiEditorState::_addWidget(const std::shared_ptr<HmiWidgetModel>& widget) {
    if (!_hmi || !widget)
        return;
    widget->accountId = _hmi->accountId;
    widget->hmiId = _hmi->id;
    widget->id = HmiEditorLoader::nextWidgetId(*_hmi);
    // A drop from a toolbox left open in viewing mode: "Discard Changes" must be able to take it back.
    _takeSnapshot();
    // The snapshot is taken before the push, so it holds the layout without the new widget.
    _hmi->widgets.push_back(widget);
    // Editing mode first: the reload's refresh must begin, and so end, in it.
    editBloc().add(HmiEditStartEdit{});
    runDetached(loadHmi(_hmi), editorComponent);
}

// First prunes snapshots whose HMI no longer exists, then finds this HMI's snapshot by pointer
// identity. There is at most one per HMI, because _takeSnapshot returns early when one exists.
HmiEditorState::Snapshot* HmiEditorState::_snapshotOf(const std::shared_ptr<HmiModel>& hmi) {
    std::erase_if(_snapshots, [](const Snapshot& snapshot) { return snapshot.hmi.expired(); });
    for (Snapshot& snapshot : _snapshots) {
        if (snapshot.hmi.lock() == hmi)
            return &snapshot;
    }
    return nullptr;
}

// Stores the widgets as one JSON array text. Null widgets are left out, so a restore brings none
// back.
void HmiEditorState::_takeSnapshot() {
    if (!_hmi || _snapshotOf(_hmi))
        return;
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const std::shared_ptr<HmiWidgetModel>& widget : _hmi->widgets) {
        if (widget)
            widgets.push_back(widget->toJson());
    }
    _snapshots.push_back(Snapshot{_hmi, QByteArray::fromStdString(widgets.dump())});
}

// Also removes every expired entry; a null HMI removes nothing.
void HmiEditorState::_dropSnapshot(const std::shared_ptr<HmiModel>& hmi) {
    if (!hmi)
        return;
    std::erase_if(_snapshots, [&hmi](const Snapshot& snapshot) {
        return snapshot.hmi.expired() || snapshot.hmi.lock() == hmi;
    });
}

// The bytes are copied before the drop, because the drop erases the entry the pointer refers to.
// The snapshot is gone even when parsing then fails, so a failed restore has nothing left to
// retry.
bool HmiEditorState::_restoreSnapshot() {
    Snapshot* snapshot = _snapshotOf(_hmi);
    if (!snapshot)
        return false;
    const QByteArray widgetsJson = snapshot->widgets;
    _dropSnapshot(_hmi);
    try {
        const std::shared_ptr<const JsonDocument> document = JsonDocument::parse(widgetsJson);
        std::vector<std::shared_ptr<HmiWidgetModel>> widgets;
        for (const JsonValue widget : asArray(document->root(), "widgets"))
            widgets.push_back(HmiWidgetModel::fromJson(widget));
        // The widgets are replaced only after all of them parse, so a failure midway leaves the
        // HMI's layout untouched.
        _hmi->widgets = std::move(widgets);
    } catch (...) {
        qCWarning(logHmiEditor).noquote() << QStringLiteral("HmiEditor: the layout could not be restored: ") +
                                                 currentFailureTextForm().simplified();
        return false;
    }
    return true;
}
