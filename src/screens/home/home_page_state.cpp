/*
 * Backs the home page by following the HMI state holder. Its states choose the view (error, empty,
 * tabs or loading), move a five-step loading indicator, fill the tab model and ask the editor to
 * load an HMI. Every page listens to the same holder, so a list of living pages lets only the page
 * nearest the top of the navigation stack auto-load, open the create flow or show save-failure
 * toasts. Stack moves reach the editor as on-top or retired. Loads and the first account request
 * wait for the page window's next frame, or for a queued call when there is no window.
 */
#include "screens/home/home_page_state.h"

#include "app/app_services.h"
#include "bloc/hmi/hmi_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/errors/failure_text.h"
#include "core/ui/guarded_action.h"
#include "core/ui/toast_service.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/show_new_hmi_dialog.h"
#include "screens/home/hmi_editor_state.h"
#include "services/navigator_service.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QQuickWindow>

namespace {
Q_LOGGING_CATEGORY(logHome, "brenvox.home")

// The home pages alive, in the order they were built.
QList<const HomePageState*>& livingPages() {
    // Pages add themselves in their constructor and remove themselves in their destructor, so the
    // list never holds a destroyed page.
    static QList<const HomePageState*> pages;
    return pages;
}

// The non-template overloads win over the generic one, so every state not named here maps to
// Loading.
struct ViewOf {
    HomePageState::View operator()(const HmiLoadingErrorState&) const { return HomePageState::View::Error; }
    HomePageState::View operator()(const HmiListLoadedState& state) const {
        return state.hmiList.empty() ? HomePageState::View::Empty : HomePageState::View::Tabs;
    }
    HomePageState::View operator()(const DevicesLoadedState&) const { return HomePageState::View::Empty; }
    HomePageState::View operator()(const HmiCreateHmiState&) const { return HomePageState::View::Empty; }
    HomePageState::View operator()(const auto&) const { return HomePageState::View::Loading; }
};

} // namespace

const QString HomePageState::saveFailurePrefix = QStringLiteral("Error saving HMI: ");

HomePageState::HomePageState(QObject* parent)
    : QObject(parent), _bloc(AppServices::instance().hmiBloc()), _users(std::make_shared<UserRepository>()),
      _accounts(std::make_shared<AccountRepository>()), _editor(new HmiEditorState(this)) {
    livingPages().append(this);
    connect(&_bloc, &BlocBase::stateChanged, this, &HomePageState::_onStateChanged);
    connect(&_bloc, &HmiBloc::hmiSaveFailed, this, &HomePageState::_onSaveFailed);
    connect(&NavigationService::instance(), &NavigationService::stackMoved, this,
            &HomePageState::_followStack);
    // Built at once from the holder's current state, which may already be past loading when this
    // page is made.
    _rebuild();
}

HomePageState::~HomePageState() {
    livingPages().removeOne(this);
}

QStringList HomePageState::loadingSteps() {
    return {QStringLiteral("Account Info"), QStringLiteral("Permission Roles"), QStringLiteral("Locations"),
            QStringLiteral("Devices"), QStringLiteral("HMI Data")};
}

AppErrorPresentation HomePageState::error() const {
    const auto* failure = std::get_if<HmiLoadingErrorState>(&_bloc.state());
    return failure ? AppErrorPresentation(failure->error) : AppErrorPresentation();
}

void HomePageState::setPage(QQuickItem* page) {
    if (_page == page)
        return;
    _page = page;
    emit pageChanged();
    _followStack();
}

// Only the page on top refreshes its editor's HMI. A page on no stack yet (being built) keeps refreshing.
void HomePageState::_followStack() {
    if (!_page)
        return;
    const NavigationService& navigation = NavigationService::instance();
    // Not on the stack: a page already placed has left it and is retired, while one not yet placed
    // is still being built and keeps going.
    if (navigation.stackIndexOf(_page) < 0) {
        if (_placed)
            _editor->retire();
        return;
    }
    _placed = true;
    _editor->setOnTop(navigation.isOnTop(_page));
}

bool HomePageState::isNearestTop() const {
    QList<const QObject*> candidates;
    const QObject* mine = nullptr;
    for (const HomePageState* page : livingPages()) {
        // A page with no item yet is compared by its state object, so it still takes part in the
        // choice.
        const QObject* placed = page->_page ? static_cast<const QObject*>(page->_page.data()) : page;
        candidates.append(placed);
        if (page == this)
            mine = placed;
    }
    return mine && NavigationService::instance().nearestTop(candidates) == mine;
}

void HomePageState::start() {
    _followStack();
    // The request is posted after a frame, and the guard drops it if the holder is gone by then.
    QPointer<HmiBloc> bloc(&_bloc);
    _afterNextFrame([bloc] {
        if (bloc)
            bloc->add(AccountRequestEvent{});
    });
}

void HomePageState::retry() {
    _bloc.add(AccountRequestEvent{});
}

void HomePageState::createHmi() {
    _bloc.add(HmiCreateHmiEvent{});
}

void HomePageState::selectTab(int index) {
    // Ignored unless the list is loaded and the index is in range. Choosing the tab already
    // selected loads its HMI again.
    const auto* list = std::get_if<HmiListLoadedState>(&_bloc.state());
    if (!list || index < 0 || index >= int(list->hmiList.size()))
        return;
    if (_selectedTab != index) {
        _selectedTab = index;
        emit selectedTabChanged();
    }
    _loadAfterFrame(list->hmiList[std::size_t(index)]);
}

void HomePageState::_setLoadingStep(int step) {
    if (_loadingStep == step)
        return;
    _loadingStep = step;
    emit loadingStepChanged();
}

// The listener, then the build.
void HomePageState::_onStateChanged() {
    const HmiState& state = _bloc.state();
    if (std::holds_alternative<HmiUnitializedState>(state)) {
        // Resetting the flag lets the next loaded list load its first HMI once more.
        _autoLoaded = false;
        _setLoadingStep(0);
    } else if (std::holds_alternative<HmiLoadingState>(state)) {
        // A retry reruns the steps from the first.
        _setLoadingStep(0);
    } else if (std::holds_alternative<AccountLoadedState>(state)) {
        _setLoadingStep(1);
    } else if (std::holds_alternative<RolesLoadedState>(state)) {
        _setLoadingStep(2);
    } else if (std::holds_alternative<LocationsLoadedState>(state)) {
        _setLoadingStep(3);
    } else if (std::holds_alternative<DevicesLoadedState>(state)) {
        _setLoadingStep(4);
    } else if (const auto* list = std::get_if<HmiListLoadedState>(&state)) {
        // _rebuild may also ask for the first HMI on the first list. Both go through
        // _loadAfterFrame, which merges them into one load.
        if (!list->hmiList.empty() && isNearestTop())
            _loadAfterFrame(list->hmiList.front());
    } else if (std::holds_alternative<HmiCreateHmiState>(state)) {
        if (isNearestTop())
            runDetached(_askToCreate(), QStringLiteral("HomePage"));
    }
    _rebuild();
}

void HomePageState::_rebuild() {
    const HmiState& state = _bloc.state();
    _view = std::visit(ViewOf{}, state);
    if (_view == View::Tabs) {
        const auto& hmis = std::get<HmiListLoadedState>(state).hmiList;
        _tabs.setHmis(hmis);
        // Each rebuild while the list is shown puts the selection back on the first tab.
        if (_selectedTab != 0) {
            _selectedTab = 0;
            emit selectedTabChanged();
        }
        if (!_autoLoaded) {
            _autoLoaded = true;
            if (isNearestTop())
                _loadAfterFrame(hmis.front());
        }
    }
    emit viewChanged();
}

void HomePageState::_loadAfterFrame(std::shared_ptr<HmiModel> hmi) {
    // Only the latest request survives until the frame. selectTab(2) followed by selectTab(3)
    // before it loads only the third HMI.
    _pendingLoad = std::move(hmi);
    if (_loadScheduled)
        return;
    _loadScheduled = true;
    _afterNextFrame([this] {
        _loadScheduled = false;
        if (std::shared_ptr<HmiModel> hmi = std::exchange(_pendingLoad, nullptr))
            runDetached(_editor->loadHmi(std::move(hmi)), QStringLiteral("HomePage"));
    });
}

void HomePageState::_afterNextFrame(std::function<void()> step) {
    QQuickWindow* window = _page ? _page->window() : nullptr;
    if (!window) {
        // Without a window no frame will come, so a queued call runs the step once control returns
        // to the event loop.
        QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
        return;
    }
    // Frame ends may come from the render thread, several before the first queued call runs: one runs.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto done = std::make_shared<bool>(false);
    *connection = connect(
        window, &QQuickWindow::afterFrameEnd, this,
        [connection, done, step = std::move(step)] {
            // Disconnecting first stops later frames from queuing more calls. The flag drops the
            // calls that were already queued.
            disconnect(*connection);
            if (std::exchange(*done, true))
                return;
            step();
        },
        Qt::QueuedConnection);
    // Asking for a frame makes afterFrameEnd fire even when nothing else on the page changed.
    window->update();
}

void HomePageState::_onSaveFailed(const QString& message) {
    // Every page hears the failure, so only the nearest-top page shows the toast.
    if (isNearestTop())
        ToastService::instance().showFailureToast(saveFailurePrefix + message);
}

QCoro::Task<> HomePageState::_askToCreate() {
    const QPointer<HomePageState> self(this);
    // The holder and repositories are taken into locals before the first suspension, so the rest
    // does not read members of a page that may be gone.
    HmiBloc& bloc = _bloc;
    const std::shared_ptr<UserRepository> users = _users;
    const std::shared_ptr<AccountRepository> accounts = _accounts;
    bool granted = false;
    try {
        QCoro::Task<bool> check = runGuarded(QPointer<QObject>(this), QStringLiteral("createHmi"),
                                             RefusalName::roleKey(QStringLiteral("hmi")), *users, *accounts);
        granted = co_await std::move(check);
    } catch (...) {
        qCWarning(logHome).noquote() << QStringLiteral("HomePage: the create check failed: ") +
                                            currentFailureTextForm().simplified();
    }
    // A refused check, or one that threw, sends the cancel even if the page is gone.
    if (!granted) {
        // Out of the create state, so the create buttons work again.
        bloc.add(HmiCancelCreateEvent{});
        co_return;
    }
    if (!self)
        co_return;
    QCoro::Task<> shown = showNewHmiDialog(HmiData{}, bvxdata::bvxAccountRoles, bloc);
    co_await std::move(shown);
}
