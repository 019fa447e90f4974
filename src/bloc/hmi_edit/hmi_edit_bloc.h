#pragma once

#include "bloc/hmi_edit/hmi_edit_event.h"
#include "bloc/hmi_edit/hmi_edit_state.h"
#include "core/bloc/bloc.h"
#include "data/api/api_result.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class IHmiRepository;

// The HMI editor's state: viewing or editing mode, the layout save, the live refresh, the widget and command
// dialogs, command writes and the checks of their status. Side effects (permissions, toasts, dialogs) are
// the view's, on the states emitted here.
class HmiEditBloc : public Bloc<HmiEditEvent, HmiEditState> {
public:
    static constexpr int defaultStatusCheckIntervalMs = 10000;

    // The repository must outlive the bloc.
    explicit HmiEditBloc(IHmiRepository& repository, QObject* parent = nullptr);

    // The state current when the running refresh started; none while no refresh runs. One slot for all
    // refreshes, so overlapping ones end in viewing mode.
    const std::optional<HmiEditState>& stateBeforeRefresh() const { return _stateBeforeRefresh; }
    // The state current when the last widget or command dialog was asked for; never cleared.
    const std::optional<HmiEditState>& stateBeforeDialog() const { return _stateBeforeDialog; }

    // The mode the editor is in: the last of viewing or editing emitted. Refreshes, dialogs and command
    // states pass through without changing it, and end in it again.
    bool editingMode() const { return _editing; }

    // The period of each command batch's status checks; the first check runs one period after the event.
    int statusCheckIntervalMs() const { return _statusCheckIntervalMs; }
    void setStatusCheckIntervalMs(int intervalMs) { _statusCheckIntervalMs = intervalMs; }

    // The command ids of a write's answer: the whole numbers of its list, none when it is not a list.
    static std::vector<qint64> commandIdsOf(const ApiResult& result);
    // The status of a status read; apiFailure for a failed read or an answer that is no number.
    static HmiCommandStatus commandStatusOf(const ApiResult& result);

private:
    // The commands of one write, checked by their own timer until none is idle or in flight.
    struct StatusBatch {
        std::vector<qint64> commandIds;
        qint64 widgetId = 0;
        std::shared_ptr<HmiWidgetModel> widget;
        QPointer<QTimer> timer;
        bool checking = false;
    };

    QCoro::Task<> _onAddWidget(const HmiEditAddWidgetEvent& event);
    QCoro::Task<> _onAddWidgetDone(const HmiEditAddWidgetDoneEvent& event);
    QCoro::Task<> _onNormal(const HmiEditNormalEvent& event);
    QCoro::Task<> _onStartEdit(const HmiEditStartEdit& event);
    QCoro::Task<> _onSaveChanges(const HmiEditSaveChangesEvent& event);
    QCoro::Task<> _onCancelEdit(const HmiEditCancelEdit& event);
    QCoro::Task<> _onRefreshRequest(const HmiRefreshRequestEvent& event);
    QCoro::Task<> _onOpenWidgetDialog(const HmiOpenWidgetDialogEvent& event);
    QCoro::Task<> _onOpenCommandDialog(const HmiOpenCommandDialogEvent& event);
    QCoro::Task<> _onOpenDialogComplete(const HmiOpenDialogEventComplete& event);
    QCoro::Task<> _onSendCommand(const HmiEditSendCommandEvent& event);
    QCoro::Task<> _onCheckCommandStatus(const HmiEditCheckCommandStatusEvent& event);
    QCoro::Task<> _onCommandStatusUpdate(const HmiEditInternalCommandStatusUpdate& event);

    QCoro::Task<> _checkCommandStatus(std::shared_ptr<StatusBatch> batch);
    // Emits viewing or editing mode and remembers which.
    void _emitMode(bool editing);

    IHmiRepository& _repository;
    std::optional<HmiEditState> _stateBeforeRefresh;
    std::optional<HmiEditState> _stateBeforeDialog;
    int _statusCheckIntervalMs = defaultStatusCheckIntervalMs;
    bool _editing = false;
    // The last refresh failed: the next failure shows no second toast.
    bool _refreshFailing = false;
};
