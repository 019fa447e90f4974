#pragma once

#include "core/bloc/save_reply.h"
#include "data/models/user_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

// The page was built before any data: load from the cache or the service.
struct UsersPageDataRequestEvent {};
// The list was pulled down, or a password changed: always ask the service.
struct UsersPageDataRefreshEvent {};

// A write carries the reply of the dialog that waits for it; empty when nobody waits, and the page then
// reports a failure itself.

// The add-user dialog's Save. The record is the one appended to bvxUsers.
struct SubmitNewUserEvent {
    std::shared_ptr<UserModel> user;
    SaveReply reply = {};
};

// The edit-user dialog's Save: the edited copy that replaces the cached record.
struct SubmitEditedUserEvent {
    std::shared_ptr<UserModel> user;
    SaveReply reply = {};
};

// The fields count: two requests for different users or passwords are different events. Who waits for
// the answer is no part of the change.
struct SubmitPasswordChangeEvent {
    qint64 userId = 0;
    QString oldPassword;
    QString newPassword;
    SaveReply reply = {};

    bool operator==(const SubmitPasswordChangeEvent& other) const {
        return userId == other.userId && oldPassword == other.oldPassword && newPassword == other.newPassword;
    }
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
