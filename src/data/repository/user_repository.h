#pragma once

#include "data/repository/i_user_repository.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <memory>

class BrenvoxApiClient;

// Every REST call about users: sign-in, silent sign-in, the users of the account, user writes, password
// changes and the account-deletion request; and the session wipe and the role check.
class UserRepository : public IUserRepository {
public:
    // Without a client, each call uses the global one, looked up when the call starts.
    explicit UserRepository(BrenvoxApiClient* client = nullptr);

    // POST mobile/login. An answer that still asks for the texted code is returned as it is and
    // nothing of it is stored, token or not; any other answer's session is stored (persistUserData),
    // and one without a token or ids fails with MissingSessionError. Failures of the call and the
    // answer are prefixed "Error: "; a missing client and a failure to store the session arrive as they are.
    QCoro::Task<std::shared_ptr<UserModel>> loginUser(QString userName, QString password,
                                                      QString code) override;
    // GET mobile/login/tokenLogin/{accountId}/{userId} with the given ids, then as loginUser.
    QCoro::Task<std::shared_ptr<UserModel>> tokenLoginUser(QString accountId, QString userId) override;
    // The silent sign-in with the stored session. True when the service renewed it (and it is stored
    // again); false after any failure of the call or its answer, and after a stored session that is
    // missing, empty or incomplete: then the session is wiped as deleteUserData does (which navigates to
    // "/login"), the secret store's entries only when the reads found one. When secure storage cannot be
    // read it is false as well, with one diagnostic line, and nothing is wiped.
    QCoro::Task<bool> isUserLoggedIn() override;

    // GET mobile/users/{accountId}; answers from bvxUsers while it holds users and refresh is false.
    // The list read replaces bvxUsers. Failures are prefixed "Error fetching users: ".
    QCoro::Task<bvxdata::SharedList<UserModel>> getUsersForAccount(bool refresh = false) override;

    // The writes never throw. A failed create, update or password change reports the server's "errorMsg"
    // when one can be found, else the failure's text.
    QCoro::Task<ApiResult> createUser(UserModel user) override;
    QCoro::Task<ApiResult> updateUser(UserModel user) override;
    QCoro::Task<ApiResult> changeUserPassword(qint64 userId, QString oldPassword,
                                              QString newPassword) override;
    QCoro::Task<ApiResult> requestAccountDeletion(qint64 userId, QString reason) override;

    // Makes the user the current one and stores its token and ids; throws MissingSessionError before
    // changing anything when the user has no token (or an empty one), id or account id. The token came in
    // the client's answer with that arrival number: a token rotated on that answer or a later one is kept
    // instead.
    static QCoro::Task<> persistUserData(std::shared_ptr<UserModel> user, BrenvoxApiClient& client,
                                         quint64 arrival);
    QCoro::Task<> logoutUser() override;
    // Wipes the stored session, the legacy file's session, the current records and every cache, then
    // sends the navigator to "/login" when there is one.
    static QCoro::Task<> deleteUserData();

    // True for an answer that still asks for the texted code: it is no session yet.
    static bool awaitsCode(const UserModel& user);

    // The signed-in user's role that grants the permission, or null when refused.
    QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> userHasRolePermission(QString key) override;

    // The message a failed user write reports.
    static QString userWriteFailureMessage(const std::exception_ptr& failure);

private:
    BrenvoxApiClient& _clientForCall() const;
    // The wipe but for the secret store: the legacy file's session, the records and caches, the route.
    static void _forgetUserData();
    static QString _extractErrorMessage(const std::exception_ptr& failure);

    BrenvoxApiClient* _client;
};
