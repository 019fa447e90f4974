/*
 * Drives the HMI editor: loadHmi links the HMI's tags to the cached devices, hands it to the
 * policy set, swaps it in for the previous HMI (whose subscriptions are cancelled first), then
 * redraws the canvas with one component per widget and zooms to fit. The edit state holder is made
 * lazily by editBloc and takes the start, cancel, save, add-widget and refresh events, while
 * mode() maps its state variant onto the view's Mode. A periodic timer posts refresh events for
 * the HMI shown. loadHmi, the lifecycle pause and resume signals, setOnTop and retire start, stop
 * or defer it, and it only starts once a view context is attached.
 */
#include "screens/home/hmi_editor_state.h"

#include "app/app_services.h"
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bloc/trend/trend_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/canvas_model.h"
#include "canvas/canvas_context/component_data.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "core/async/run_detached.h"
#include "data/models/hmi_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/hmi_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/show_config_hmi_widget_dialog.h"
#include "screens/home/hmi_editor_loader.h"
#include "screens/home/hmi_zoom_to_fit.h"
#include "services/lifecycle_service.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include <QLoggingCategory>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(logHmiEditor, "brenvox.hmieditor")

HmiEditorState::HmiEditorState(QObject* parent)
    : QObject(parent), configDialog(showWidgetConfigComponentDialog),
      _policySet(std::make_shared<HmiPolicySet>()), _users(std::make_shared<UserRepository>()),
      _accounts(std::make_shared<AccountRepository>()), _repository(std::make_unique<HmiRepository>()),
      _diagramEditorContext(new DiagramEditorContext(_policySet, this)) {
    // "Trend graphs" on a widget opens the application's one trend page.
    _policySet->trendBloc = &AppServices::instance().trendBloc();
    LifecycleService& lifecycle = LifecycleService::instance();
    connect(&lifecycle, &LifecycleService::paused, this, &HmiEditorState::onPaused);
    connect(&lifecycle, &LifecycleService::resumed, this, &HmiEditorState::onResumed);
}

// The timer is stopped first so no tick posts a refresh into a holder being closed. Clearing
// editorContext makes the drop handler installed by loadHmi find no editor for this HMI.
HmiEditorState::~HmiEditorState() {
    if (_refreshTimer)
        _refreshTimer->stop();
    if (_hmi) {
        QObject::disconnect(_hmi->widgetSubscription);
        _hmi->widgetSubscription = {};
        _hmi->editorContext = nullptr;
    }
    if (_editBloc)
        _editBloc->close();
    // The policy set is shared with the diagram context, so its raw pointer to the state holder is
    // cleared before the member destructors free the holder.
    _policySet->hmiEditBloc = nullptr;
}

HmiEditBloc& HmiEditorState::editBloc() {
    // Made once, then the same holder for the editor's life. It is registered with the policy set
    // and connected to the listener at the same moment, so neither can see a holder the other
    // lacks.
    if (!_editBloc) {
        _editBloc = std::make_unique<HmiEditBloc>(*_repository);
        _policySet->hmiEditBloc = _editBloc.get();
        connect(_editBloc.get(), &BlocBase::stateChanged, this, &HmiEditorState::_onStateChanged);
    }
    return *_editBloc;
}

HmiEditorState::Mode HmiEditorState::mode() const {
    // No holder made yet reads as Uninitialized. Any state not tested below reads as Other.
    if (!_editBloc)
        return Mode::Uninitialized;
    const HmiEditState& state = _editBloc->state();
    if (std::holds_alternative<HmiEditUnitialized>(state))
        return Mode::Uninitialized;
    if (std::holds_alternative<HmiEditNormalState>(state))
        return Mode::Viewing;
    if (std::holds_alternative<HmiEditEditState>(state))
        return Mode::Editing;
    if (std::holds_alternative<HmiEditLoading>(state))
        return Mode::Saving;
    if (std::holds_alternative<HmiRefreshLoadingState>(state))
        return Mode::Refreshing;
    return Mode::Other;
}

HmiPolicyActions* HmiEditorState::policyActions() const {
    return _policySet->actions();
}

QString HmiEditorState::hmiName() const {
    return _hmi ? _hmi->name : QString();
}

QCoro::Task<> HmiEditorState::loadHmi(std::shared_ptr<HmiModel> hmi) {
    if (!hmi)
        co_return;
    // The editor can be destroyed while the cancellation below is awaited. This guard is checked
    // after it resumes.
    const QPointer<HmiEditorState> self(this);
    HmiEditorLoader::linkWidgets(*hmi, bvxdata::bvxDevices);
    _policySet->hmiModel = hmi;
    // Reloading the HMI already shown skips the cancellation and only relinks and redraws. A
    // different one is detached from this editor before its subscriptions are cancelled.
    if (_hmi && _hmi != hmi) {
        _hmi->editorContext = nullptr;
        QCoro::Task<> cancelling = _hmi->cancelSubscriptions();
        co_await std::move(cancelling);
        if (!self)
            co_return;
    }
    _hmi = hmi;
    bvxdata::currentHmi = hmi;
    // Opened while editing: "Discard Changes" puts back what it was when it came.
    if (_policySet->isEditing)
        _takeSnapshot();
    // The refresh needs an attached view and an HMI whose id is not -1. A page that is covered or
    // retired records the wish in _refreshDeferred instead.
    if (_lastContext && hmi->id != -1) {
        if (isOnTop())
            _startRefreshTimer();
        else
            _refreshDeferred = true;
    }
    // The callback holds only a weak reference to the HMI. Each dropped widget goes to whichever
    // editor is the HMI's editorContext at that moment, and is dropped when there is none.
    const std::weak_ptr<HmiModel> weakHmi = hmi;
    hmi->setStream(&_policySet->hmiWidgetStream(), &HmiWidgetStream::widgetAdded,
                   [weakHmi](std::shared_ptr<HmiWidgetModel> widget) {
                       const std::shared_ptr<HmiModel> target = weakHmi.lock();
                       if (!target)
                           return;
                       if (auto* editor = qobject_cast<HmiEditorState*>(target->editorContext.data()))
                           editor->editBloc().add(HmiEditAddWidgetEvent{std::move(widget)});
                   });
    hmi->editorContext = this;
    // Redraw before aligning, because the alignment measures the components now on the canvas.
    _redrawCanvas();
    _alignCanvasToTopLeft();
    emit hmiLoaded();
}

// Requires _hmi to be set. Null widgets are skipped but still count in the index, so ids keep
// matching list positions: widgets [a, null, b] give components "0" and "2".
void HmiEditorState::_redrawCanvas() {
    CanvasModelWriter& writer = _diagramEditorContext->canvasWriter().modelWriter;
    writer.removeAllComponents();
    CanvasModel& model = *_diagramEditorContext->canvasModel();
    for (std::size_t index = 0; index < _hmi->widgets.size(); ++index) {
        if (_hmi->widgets[index])
            model.addComponent(HmiEditorLoader::componentFor(_hmi->widgets[index], int(index)));
    }
}

void HmiEditorState::attachView(QQuickItem* context) {
    // The window connection is made once per new item, so repeated builds of the same view add no
    // duplicate connections. The steps below run on every call.
    if (context && _lastContext != context) {
        _lastContext = context;
        // The window may come after the item.
        LifecycleService::instance().watchWindow(context->window());
        connect(context, &QQuickItem::windowChanged, this,
                [](QQuickWindow* window) { LifecycleService::instance().watchWindow(window); });
    }
    HmiEditBloc& bloc = editBloc();
    if (_hmi)
        _hmi->editorContext = this;
    if (std::holds_alternative<HmiEditUnitialized>(bloc.state()))
        bloc.add(HmiEditNormalEvent{});
}

void HmiEditorState::fitToScreen(QQuickItem* context) {
    if (context)
        _lastContext = context;
    _alignCanvasToTopLeft();
}

void HmiEditorState::_alignCanvasToTopLeft() {
    // Without a window (no context, or an item not yet in a window) the fit keeps scale 1. With no
    // components the canvas is left as it is.
    std::vector<QRectF> boxes;
    for (const std::shared_ptr<ComponentData>& component : _diagramEditorContext->canvasModel()->components())
        boxes.emplace_back(component->position(), component->size());
    std::optional<QSizeF> window;
    if (_lastContext && _lastContext->window())
        window = QSizeF(_lastContext->window()->size());
    const std::optional<HmiZoomToFit> fit = HmiZoomToFit::compute(boxes, window);
    if (!fit)
        return;
    if (fit->line)
        qCInfo(logHmiEditor).noquote() << *fit->line;
    CanvasStateWriter& writer = _diagramEditorContext->canvasWriter().stateWriter;
    writer.setScale(fit->scale);
    writer.setPosition(fit->position);
    writer.updateCanvas();
}

void HmiEditorState::startEdit() {
    editBloc().add(HmiEditStartEdit{});
}

void HmiEditorState::cancelEdit() {
    editBloc().add(HmiEditCancelEdit{});
}

void HmiEditorState::save() {
    if (_hmi)
        editBloc().add(HmiEditSaveChangesEvent{_hmi});
}

void HmiEditorState::openToolbox() {
    // std::exchange returns the old value, so the signal fires only on a real change. Opening an
    // open toolbox does nothing.
    if (std::exchange(_toolboxOpen, true))
        return;
    emit toolboxOpenChanged();
}

void HmiEditorState::closeToolbox() {
    if (!std::exchange(_toolboxOpen, false))
        return;
    emit toolboxOpenChanged();
}

void HmiEditorState::_startRefreshTimer() {
    // Any old timer is stopped and deleted later before a new one replaces it, so only one timer
    // ever ticks. The call at the end gives one refresh at once instead of after a full interval.
    _refreshDeferred = false;
    if (_refreshTimer) {
        _refreshTimer->stop();
        _refreshTimer->deleteLater();
    }
    _refreshTimer = new QTimer(this);
    _refreshTimer->setInterval(_refreshIntervalMs);
    connect(_refreshTimer, &QTimer::timeout, this, &HmiEditorState::_postRefresh);
    _refreshTimer->start();
    _postRefresh();
}

void HmiEditorState::_postRefresh() {
    // Ticks while an unsaved HMI is shown do nothing; the timer keeps running.
    if (_hmi && _hmi->id != -1)
        editBloc().add(HmiRefreshRequestEvent{_hmi});
}

void HmiEditorState::_stopRefreshTimer() {
    if (_refreshTimer)
        _refreshTimer->stop();
}

void HmiEditorState::onPaused() {
    _stopRefreshTimer();
}

void HmiEditorState::onResumed() {
    if (_lastContext && isOnTop())
        _startRefreshTimer();
}

void HmiEditorState::setOnTop(bool onTop) {
    // Going off top remembers a running or deferred refresh. Coming back restarts it only if one
    // was remembered, a context exists and the app is not paused. For example, a timer running,
    // then covered, then uncovered restarts with one refresh at once.
    if (_retired || _onTop == onTop)
        return;
    _onTop = onTop;
    if (!onTop) {
        // A timer that ran, or one deferred, starts again when the page is back on top.
        _refreshDeferred = _refreshDeferred || refreshTimerActive();
        _stopRefreshTimer();
        return;
    }
    if (std::exchange(_refreshDeferred, false) && _lastContext && !LifecycleService::instance().isPaused())
        _startRefreshTimer();
}

void HmiEditorState::retire() {
    // Once retired, setOnTop ignores every call and isOnTop stays false, so nothing here restarts
    // the refresh.
    _retired = true;
    _refreshDeferred = false;
    _stopRefreshTimer();
}
