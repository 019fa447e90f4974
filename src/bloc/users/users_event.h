#pragma once

#include "data/models/user_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

// The page was built before any data: load from the cache or the service.
struct UsersPageDataRequestEvent {};
// The list was pulled down, or a password changed: always ask the service.
struct UsersPageDataRefreshEvent {};

// The add-user dialog's Save. The record is the one appended to bvxUsers.
struct SubmitNewUserEvent {
    std::shared_ptr<UserModel> user;
};

// The edit-user dialog's Save: the edited copy that replaces the cached record.
struct SubmitEditedUserEvent {
    std::shared_ptr<UserModel> user;
};

// The fields count: two requests for different users or passwords are different events.
struct SubmitPasswordChangeEvent {
    qint64 userId = 0;
    QString oldPassword;
    QString newPassword;

    bool operator==(const SubmitPasswordChangeEvent& other) const = default;
};

struct UsersAddButtonPress {};
struct UsersAddComplete {};
// Posted by a tile after it stored its user in bvxdata::selectedUser.
struct UsersEditButtonPress {};
struct UsersEditComplete {};
struct UsersOperationErrorAcknowledged {};

using UsersEvent =
    std::variant<UsersPageDataRequestEvent, UsersPageDataRefreshEvent, SubmitNewUserEvent,
                 SubmitEditedUserEvent, SubmitPasswordChangeEvent, UsersAddButtonPress, UsersAddComplete,
                 UsersEditButtonPress, UsersEditComplete, UsersOperationErrorAcknowledged>;
