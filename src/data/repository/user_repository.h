#pragma once

#include "bvxdata/bvxdata.h"
#include "data/api/api_result.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <memory>

class BrenvoxApiClient;

// Every REST call about users: sign-in, silent sign-in, the users of the account, user writes, password
// changes and the account-deletion request; and the session wipe and the role check.
class UserRepository {
public:
    // Without a client, each call uses the global one, looked up when the call starts.
    explicit UserRepository(BrenvoxApiClient* client = nullptr);

    // POST mobile/login. The answer's session is stored (persistUserData) unless the answer only asks
    // for the texted code and carries no token yet. Failures of the call and the answer are
    // prefixed "Error: "; a missing client and a failure to store the session arrive as they are.
    QCoro::Task<std::shared_ptr<UserModel>> loginUser(QString userName, QString password, QString code);
    // GET mobile/login/tokenLogin/{accountId}/{userId} with the given ids, then as loginUser, except
    // that an answer without a token fails in persistUserData.
    QCoro::Task<std::shared_ptr<UserModel>> tokenLoginUser(QString accountId, QString userId);

    // GET mobile/users/{accountId}; answers from bvxUsers while it holds users and refresh is false.
    // The list read replaces bvxUsers. Failures are prefixed "Error fetching users: ".
    QCoro::Task<bvxdata::SharedList<UserModel>> getUsersForAccount(bool refresh = false);

    // The writes never throw. A failed create, update or password change reports the server's "errorMsg"
    // when one can be found, else the failure's text.
    QCoro::Task<ApiResult> createUser(UserModel user);
    QCoro::Task<ApiResult> updateUser(UserModel user);
    QCoro::Task<ApiResult> changeUserPassword(qint64 userId, QString oldPassword, QString newPassword);
    QCoro::Task<ApiResult> requestAccountDeletion(qint64 userId, QString reason);

    // Makes the user the current one and stores its token and ids; throws before changing anything when
    // the user has no token, id or account id.
    static QCoro::Task<> persistUserData(std::shared_ptr<UserModel> user);
    QCoro::Task<> logoutUser();
    // Wipes the stored session, the legacy file's session, the current records and every cache, then
    // sends the navigator to "/login" when there is one.
    static QCoro::Task<> deleteUserData();

    // The signed-in user's role that grants the permission, or null when refused.
    QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> userHasRolePermission(QString key);

    // The message a failed user write reports.
    static QString userWriteFailureMessage(const std::exception_ptr& failure);

private:
    BrenvoxApiClient& _clientForCall() const;
    static QString _extractErrorMessage(const std::exception_ptr& failure);

    BrenvoxApiClient* _client;
};
