#pragma once

#include "bloc/users/users_event.h"
#include "bloc/users/users_state.h"
#include "core/bloc/bloc.h"
#include "data/api/api_result.h"

#include <memory>
#include <optional>

class IUserRepository;

// The users page's state holder: loads the account's users into bvxdata::bvxUsers, writes users and
// passwords, and relays the page's add and edit buttons to the page's listener. The list lives in the
// cache, not in a state.
class UsersBloc : public Bloc<UsersEvent, UsersState> {
public:
    // Shared, so a request still running when the page goes keeps its repository.
    explicit UsersBloc(std::shared_ptr<IUserRepository> users, QObject* parent = nullptr);

    // The id a successful create answered with: a JSON integer, else none.
    static std::optional<qint64> createdUserId(const ApiResult& result);

private:
    QCoro::Task<> _onDataRequest(const UsersPageDataRequestEvent& event);
    QCoro::Task<> _onDataRefresh(const UsersPageDataRefreshEvent& event);
    QCoro::Task<> _onSubmitNewUser(const SubmitNewUserEvent& event);
    QCoro::Task<> _onSubmitEditedUser(const SubmitEditedUserEvent& event);
    QCoro::Task<> _onSubmitPasswordChange(const SubmitPasswordChangeEvent& event);
    QCoro::Task<> _onAddButtonPress(const UsersAddButtonPress& event);
    QCoro::Task<> _onAddComplete(const UsersAddComplete& event);
    QCoro::Task<> _onEditButtonPress(const UsersEditButtonPress& event);
    QCoro::Task<> _onEditComplete(const UsersEditComplete& event);
    QCoro::Task<> _onOperationErrorAcknowledged(const UsersOperationErrorAcknowledged& event);

    // Reads the users (the service always when refresh is set) and ends loaded or with the load failure.
    QCoro::Task<> _load(bool refresh);
    // The end of a write that failed, once its reply was answered: the list as it was, and the service's
    // list read again when the answer was lost.
    void _endFailedWrite(const SaveReply& reply, const ApiResult& result, bool reload);

    std::shared_ptr<IUserRepository> _users;
};
