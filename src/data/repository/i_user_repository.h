#pragma once

#include "bvxdata/bvxdata.h"
#include "data/api/api_result.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>

// Every REST call about users and the role check, as the state holders and pages see them. The session
// store and wipe are static on UserRepository: they need no instance.
class IUserRepository {
public:
    virtual ~IUserRepository() = default;

    // Sign-in; a session in the answer is stored. Throw.
    virtual QCoro::Task<std::shared_ptr<UserModel>> loginUser(QString userName, QString password,
                                                              QString code) = 0;
    virtual QCoro::Task<std::shared_ptr<UserModel>> tokenLoginUser(QString accountId, QString userId) = 0;
    // The silent sign-in with the stored session; never throws.
    virtual QCoro::Task<bool> isUserLoggedIn() = 0;

    // The account's users, from bvxUsers unless refresh is asked for or it is empty. Throws.
    virtual QCoro::Task<bvxdata::SharedList<UserModel>> getUsersForAccount(bool refresh = false) = 0;

    // Writes: never throw.
    virtual QCoro::Task<ApiResult> createUser(UserModel user) = 0;
    virtual QCoro::Task<ApiResult> updateUser(UserModel user) = 0;
    virtual QCoro::Task<ApiResult> changeUserPassword(qint64 userId, QString oldPassword,
                                                      QString newPassword) = 0;
    virtual QCoro::Task<ApiResult> requestAccountDeletion(qint64 userId, QString reason) = 0;

    // Wipes the session, the records and the caches.
    virtual QCoro::Task<> logoutUser() = 0;

    // The signed-in user's role that grants the permission, or null when refused.
    virtual QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> userHasRolePermission(QString key) = 0;

protected:
    IUserRepository() = default;
    IUserRepository(const IUserRepository&) = default;
    IUserRepository& operator=(const IUserRepository&) = default;
};
