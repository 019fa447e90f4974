#include "users_page_test_helper.h"

#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "data/api/json_document.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/json_fields.h"
#include "data/models/user_model.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>

#include "support/await_task.h"
#include "support/standin_answers.h"

namespace {

constexpr qint64 accountId = 31;
const QString usersPath = QStringLiteral("mobile/users/%1").arg(accountId);

} // namespace

// What the users page's view tests set up and read back (module BrenvoxUsersTest, singleton UsersTest).
class UsersPageTestHelper : public QObject {
    Q_OBJECT

public:
    explicit UsersPageTestHelper(StandinServer& standin) : _standin(standin) {}
    ~UsersPageTestHelper() override { finish(); }

    // The stored session of account 31, an empty cache, no signed-in user, the users read answered 404,
    // no bars; requests counted from here.
    Q_INVOKABLE void reset() {
        finish();
        SecureStorageService& storage = SecureStorageService::instance();
        awaitTask(storage.saveToken(QStringLiteral("users-view-token")));
        awaitTask(storage.saveAccountId(accountId));
        awaitTask(storage.saveUserId(1));
        answerUsers(404, QStringLiteral("{}"));
        _seen = int(_standin.requests().size());
    }

    Q_INVOKABLE void finish() {
        bvxdata::clearAll();
        bvxdata::selectedUser.reset();
        ToastService::instance().clear();
    }

    Q_INVOKABLE void answerUsers(int status, const QString& body, int delayMs = 0) {
        _standin.setAnswer("GET", usersPath, jsonAnswer(status, body.toUtf8(), delayMs));
    }

    // The answer of one request from now on; a delay keeps a save running meanwhile.
    Q_INVOKABLE void answerWith(const QString& method, const QString& path, int status, const QString& body,
                                int delayMs = 0) {
        _standin.setAnswer(method.toLatin1(), path, jsonAnswer(status, body.toUtf8(), delayMs));
    }

    // The usernames of bvxUsers, in cache order.
    Q_INVOKABLE QStringList cachedUserNames() const {
        QStringList names;
        for (const std::shared_ptr<UserModel>& user : *bvxdata::bvxUsers)
            names.append(user ? user->userName : QString());
        return names;
    }

    // bvxUsers as read from a JSON list of users.
    Q_INVOKABLE void cacheUsers(const QString& json) {
        const JsonDocumentPointer document = JsonDocument::parse(json.toUtf8());
        const bvxdata::SharedList<UserModel> users = bvxdata::makeList<UserModel>();
        for (const JsonValue element : asArray(document->root(), "users"))
            users->push_back(std::make_shared<UserModel>(UserModel::fromJson(element)));
        bvxdata::bvxUsers = users;
    }

    // bvxAccountRoles from a list of {id, name}.
    Q_INVOKABLE void setAccountRoles(const QVariantList& roles) {
        bvxdata::bvxAccountRoles = bvxdata::makeList<BrenvoxRoleModel>();
        for (const QVariant& each : roles) {
            const QVariantMap role = each.toMap();
            bvxdata::bvxAccountRoles->push_back(std::make_shared<BrenvoxRoleModel>(
                BrenvoxRoleModel{role.value(QStringLiteral("id")).toLongLong(),
                                 role.value(QStringLiteral("name")).toString()}));
        }
    }

    Q_INVOKABLE void signIn(int userId) {
        bvxdata::currentUser = std::make_shared<UserModel>();
        bvxdata::currentUser->id = userId;
    }

    // Account 31, whose add-user role is id 1, and whether the signed-in user holds it.
    Q_INVOKABLE void grantAddUser(bool held) {
        bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{accountId, 1, 2, 3, 4});
        bvxdata::bvxUserRoles = bvxdata::makeList<BrenvoxRoleModel>();
        if (held)
            bvxdata::bvxUserRoles->push_back(
                std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{1, QStringLiteral("Add User")}));
    }

    // The requests since reset that were not reads.
    Q_INVOKABLE int writes() const {
        int count = 0;
        const QList<StandinRequest> requests = _standin.requests();
        for (qsizetype index = _seen; index < requests.size(); ++index)
            count += requests[index].method != "GET" ? 1 : 0;
        return count;
    }

    Q_INVOKABLE QString selectedUserName() const {
        return bvxdata::selectedUser ? bvxdata::selectedUser->userName : QString();
    }

    // The users reads since reset.
    Q_INVOKABLE int usersReads() const {
        int count = 0;
        const QList<StandinRequest> requests = _standin.requests();
        for (qsizetype index = _seen; index < requests.size(); ++index)
            count += requests[index].method == "GET" && requests[index].path == usersPath ? 1 : 0;
        return count;
    }

private:
    StandinServer& _standin;
    int _seen = 0;
};

void registerUsersPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<UsersPageTestHelper>(
        "BrenvoxUsersTest", 1, 0, "UsersTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new UsersPageTestHelper(standin); });
}

#include "users_page_test_helper.moc"
