/*
 * Drives the users page from its own UsersBloc, which is built on the page's repositories and
 * parented to it. The constructor posts the first data request. Each bloc state maps to a view,
 * and _onBlocStateChanged carries out its side effects: message bars, the add and edit flows, and
 * a new tile list on load. The flows run detached and hold the repositories by shared pointer and
 * the page by QPointer, so they can outlive the page. Each flow ends by posting its Complete
 * event.
 */
#include "screens/users/users_page_state.h"

#include "bloc/users/users_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/ui/guarded_action.h"
#include "core/ui/toast_service.h"
#include "data/models/user_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/add_user_dialog.h"
#include "dialogs/edit_user_dialog.h"
#include "screens/users/user_tile.h"

namespace {

const QString component = QStringLiteral("UsersPage");

} // namespace

const QString UsersPageState::permissionKey = QStringLiteral("addUser");
const QString UsersPageState::passwordChangedText = QStringLiteral("Password changed successfully");

UsersPageState::UsersPageState(QObject* parent)
    : QObject(parent), _users(std::make_shared<UserRepository>()),
      _accounts(std::make_shared<AccountRepository>()), _bloc(new UsersBloc(_users, this)), _tiles(this) {
    connect(_bloc, &BlocBase::stateChanged, this, &UsersPageState::_onBlocStateChanged);
    _bloc->add(UsersPageDataRequestEvent{});
}

UsersPageState::~UsersPageState() {
    // Closes the bloc; the bloc object itself goes with the page as its child.
    _bloc->close();
}

UsersPageState::View UsersPageState::view() const {
    const UsersState& state = _bloc->state();
    // Refreshing and operation errors keep the main view; only the first load shows the loading
    // view.
    if (std::holds_alternative<UsersUnitializedState>(state) ||
        std::holds_alternative<UsersLoadingState>(state))
        return View::Loading;
    if (std::holds_alternative<UsersLoadingErrorState>(state))
        return View::Error;
    return View::Main;
}

QString UsersPageState::errorMessage() const {
    const auto* failure = std::get_if<UsersLoadingErrorState>(&_bloc->state());
    return failure ? failure->message : QString();
}

bool UsersPageState::refreshing() const {
    return std::holds_alternative<UsersPageRefreshingState>(_bloc->state());
}

bool UsersPageState::empty() const {
    // Read from the global cache, not from the tile model.
    return bvxdata::bvxUsers->empty();
}

void UsersPageState::refresh() {
    _bloc->add(UsersPageDataRefreshEvent{});
}

void UsersPageState::retry() {
    // Outside the error view retry does nothing.
    if (view() != View::Error)
        return;
    // A failed pull-to-refresh leaves the old list cached, which the first load's request would answer
    // with: then only a refresh reads the service again.
    if (bvxdata::bvxUsers->empty())
        _bloc->add(UsersPageDataRequestEvent{});
    else
        _bloc->add(UsersPageDataRefreshEvent{});
}

void UsersPageState::addUser() {
    _bloc->add(UsersAddButtonPress{});
}

void UsersPageState::editUser(int row) {
    const std::shared_ptr<UserModel> user = _tiles.userAt(row);
    if (!user)
        return;
    // Set before the event, since the edit flow reads the selection from bvxdata::selectedUser.
    bvxdata::selectedUser = user;
    _bloc->add(UsersEditButtonPress{});
}

void UsersPageState::_onBlocStateChanged() {
    const UsersState& state = _bloc->state();
    if (const auto* failure = std::get_if<UsersOperationErrorState>(&state)) {
        ToastService::instance().showFailureBar(failure->message);
        // As the bar is shown, not when it goes: the next equal error must reach the listener.
        _bloc->add(UsersOperationErrorAcknowledged{});
    } else if (std::holds_alternative<UsersPasswordChangeSuccessState>(state)) {
        ToastService::instance().showSuccessBar(passwordChangedText);
        // After a password change the list is read again.
        _bloc->add(UsersPageDataRefreshEvent{});
    } else if (std::holds_alternative<UsersEditButtonPressed>(state)) {
        // The flow gets copies of the repository pointers and a QPointer, so it can run past the
        // page.
        runDetached(_editFlow(this, _users, _accounts), component);
    } else if (std::holds_alternative<UsersAddButtonPressed>(state)) {
        runDetached(_addFlow(this, _users, _accounts), component);
    } else if (std::holds_alternative<UsersPageLoadedState>(state)) {
        // The tile list is replaced only on the loaded state, as a copy of the cached vector of
        // pointers.
        _tiles.setUsers(*bvxdata::bvxUsers);
    }
    // Every tile is built anew with each state.
    _tiles.refreshRows();
    // Emitted after the tiles change, so properties and rows agree when QML reads them.
    emit stateChanged();
}

QCoro::Task<> UsersPageState::_editFlow(QPointer<UsersPageState> page, std::shared_ptr<UserRepository> users,
                                        std::shared_ptr<AccountRepository> accounts) {
    // The selection is read once, so a later edit press does not change this flow's user.
    const std::shared_ptr<UserModel> selected = bvxdata::selectedUser;
    // Editing oneself needs no role.
    bool allowed = selected && isSignedInUser(*selected);
    if (!allowed) {
        QCoro::Task<bool> guarded =
            runGuarded(page.get(), permissionKey, RefusalName::roleKey(permissionKey), *users, *accounts);
        allowed = co_await std::move(guarded);
        // Once the page is gone after the wait, nothing more is done and no Complete event is
        // posted.
        if (!page)
            co_return;
    }
    if (allowed && selected)
        runDetached(showEditUserDialog(page->_bloc, selected, users), component);
    // Posted whether editing was allowed or refused, so the bloc leaves the pressed state either
    // way.
    page->_bloc->add(UsersEditComplete{});
}

QCoro::Task<> UsersPageState::_addFlow(QPointer<UsersPageState> page, std::shared_ptr<UserRepository> users,
                                       std::shared_ptr<AccountRepository> accounts) {
    QCoro::Task<bool> guarded =
        runGuarded(page.get(), permissionKey, RefusalName::roleKey(permissionKey), *users, *accounts);
    const bool allowed = co_await std::move(guarded);
    if (!page)
        co_return;
    if (allowed)
        runDetached(showAddUserDialog(page->_bloc), component);
    // Posted after a refusal too.
    page->_bloc->add(UsersAddComplete{});
}
