/*
 * Drives the users page: each event has its own coroutine handler, which emits a passing state
 * (loading or refreshing), awaits the repository, and then emits a final state. Every handler that
 * awaits first takes a guard and a local copy of the repository, so the repository outlives the
 * await and nothing is emitted once the bloc is gone. A write answers its dialog's reply before
 * that check and then keeps bvxdata::bvxUsers in step: a create appends and an edit replaces by
 * id. Every failed write ends in _endFailedWrite.
 */
#include "bloc/users/users_bloc.h"

#include "bloc/shared/change_outcome.h"
#include "bvxdata/bvxdata.h"
#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/models/json_fields.h"
#include "data/repository/i_user_repository.h"

#include <QDebug>
#include <QLoggingCategory>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(logUsers, "brenvox.users.state")
} // namespace

UsersBloc::UsersBloc(std::shared_ptr<IUserRepository> users, QObject* parent)
    : Bloc(UsersUnitializedState{}, parent), _users(std::move(users)) {
    on(&UsersBloc::_onDataRequest);
    on(&UsersBloc::_onDataRefresh);
    on(&UsersBloc::_onSubmitNewUser);
    on(&UsersBloc::_onSubmitEditedUser);
    on(&UsersBloc::_onSubmitPasswordChange);
    on(&UsersBloc::_onAddButtonPress);
    on(&UsersBloc::_onAddComplete);
    on(&UsersBloc::_onEditButtonPress);
    on(&UsersBloc::_onEditComplete);
    on(&UsersBloc::_onOperationErrorAcknowledged);
}

// A missing JSON body gives none, and so does a root that asInteger rejects with FormatException;
// any other exception passes through.
std::optional<qint64> UsersBloc::createdUserId(const ApiResult& result) {
    const JsonDocumentPointer answer = result.response.json();
    if (!answer)
        return std::nullopt;
    try {
        return asInteger(answer->root(), "the new user's id");
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

// Any exception from the read is caught and kept as text, so a state can still be emitted after
// the await; the guard is checked only then, because the bloc may have gone while the read ran.
QCoro::Task<> UsersBloc::_load(bool refresh) {
    const Guard alive = guard();
    const std::shared_ptr<IUserRepository> users = _users;
    if (refresh)
        emitState(UsersPageRefreshingState{});
    else
        emitState(UsersLoadingState{});
    std::optional<QString> failure;
    try {
        co_await users->getUsersForAccount(refresh);
    } catch (...) {
        failure = currentFailureTextForm();
    }
    if (!alive)
        co_return;
    if (failure)
        emitState(UsersLoadingErrorState{QStringLiteral("Error: ") + *failure});
    else
        emitState(UsersPageLoadedState{});
}

QCoro::Task<> UsersBloc::_onDataRequest(const UsersPageDataRequestEvent&) {
    return _load(false);
}

QCoro::Task<> UsersBloc::_onDataRefresh(const UsersPageDataRefreshEvent&) {
    return _load(true);
}

QCoro::Task<> UsersBloc::_onSubmitNewUser(const SubmitNewUserEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<IUserRepository> users = _users;
    const std::shared_ptr<UserModel> user = event.user;
    // A submit without a record ends silently, with no state emitted.
    if (!user)
        co_return;
    emitState(UsersPageRefreshingState{});
    const ApiResult result = co_await users->createUser(*user);
    // The record stays in bvxUsers for the life of the process; the typed password must not.
    user->password.reset();
    // Answered before the guard check, so a waiting dialog hears the outcome even when the bloc is
    // gone; the returned flag decides whether _endFailedWrite reloads the list.
    const bool reload = answerChange(event.reply, result);
    if (!alive)
        co_return;
    if (!result.success) {
        _endFailedWrite(event.reply, result, reload);
        co_return;
    }
    const std::optional<qint64> id = createdUserId(result);
    if (!id) {
        // A record without an id could never be edited: take the service's list instead.
        qCInfo(logUsers).noquote() << QStringLiteral(
            "UsersBloc: the create answer has no user id; refreshing");
        // The reload runs inside this handler with its own states: refreshing, then loaded or a
        // load error.
        co_await _load(true);
        co_return;
    }
    user->id = id;
    // Appended only after the id is set, so the edit handler's id lookup can find it later.
    bvxdata::bvxUsers->push_back(user);
    emitState(UsersPageLoadedState{});
}

QCoro::Task<> UsersBloc::_onSubmitEditedUser(const SubmitEditedUserEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<IUserRepository> users = _users;
    const std::shared_ptr<UserModel> user = event.user;
    if (!user)
        co_return;
    emitState(UsersPageRefreshingState{});
    const ApiResult result = co_await users->updateUser(*user);
    const bool reload = answerChange(event.reply, result);
    if (!alive)
        co_return;
    if (!result.success) {
        _endFailedWrite(event.reply, result, reload);
        co_return;
    }
    // The cache as it is now: a refresh may have replaced it while the write ran.
    std::vector<std::shared_ptr<UserModel>>& cached = *bvxdata::bvxUsers;
    const auto entry =
        std::find_if(cached.begin(), cached.end(), [&](const std::shared_ptr<UserModel>& each) {
            // A cache entry or an edited record without an id never matches, so that edit leaves
            // the cache unchanged.
            return each && each->id && user->id && *each->id == *user->id;
        });
    // When nothing matches, the cache stays as it is and the page still ends loaded.
    if (entry != cached.end())
        *entry = user;
    emitState(UsersPageLoadedState{});
}

QCoro::Task<> UsersBloc::_onSubmitPasswordChange(const SubmitPasswordChangeEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<IUserRepository> users = _users;
    emitState(UsersPageRefreshingState{});
    const ApiResult result =
        co_await users->changeUserPassword(event.userId, event.oldPassword, event.newPassword);
    const bool reload = answerChange(event.reply, result);
    if (!alive)
        co_return;
    // Success changes no cache entry.
    if (result.success)
        emitState(UsersPasswordChangeSuccessState{});
    else
        _endFailedWrite(event.reply, result, reload);
}

// The refresh is added as an event, not awaited here.
void UsersBloc::_endFailedWrite(const SaveReply& reply, const ApiResult& result, bool reload) {
    if (reload)
        add(UsersPageDataRefreshEvent{});
    // A dialog that waits shows the failure itself; otherwise the page does.
    if (reply)
        emitState(UsersPageLoadedState{});
    else
        emitState(UsersOperationErrorState{result.response.message});
}

// Presses and completions only pass states: the listener reacts to the pressed state, and the
// completion returns the page to loaded.
QCoro::Task<> UsersBloc::_onAddButtonPress(const UsersAddButtonPress&) {
    emitState(UsersAddButtonPressed{});
    co_return;
}

QCoro::Task<> UsersBloc::_onAddComplete(const UsersAddComplete&) {
    emitState(UsersPageLoadedState{});
    co_return;
}

QCoro::Task<> UsersBloc::_onEditButtonPress(const UsersEditButtonPress&) {
    emitState(UsersEditButtonPressed{});
    co_return;
}

QCoro::Task<> UsersBloc::_onEditComplete(const UsersEditComplete&) {
    emitState(UsersPageLoadedState{});
    co_return;
}

// Leaving the error state lets a later failure with the same message count as a new state.
QCoro::Task<> UsersBloc::_onOperationErrorAcknowledged(const UsersOperationErrorAcknowledged&) {
    emitState(UsersPageLoadedState{});
    co_return;
}
