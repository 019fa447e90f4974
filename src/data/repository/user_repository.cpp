#include "data/repository/user_repository.h"

#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/api/api_outcome.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/hmi_model.h"
#include "data/models/json_fields.h"
#include "data/repository/missing_session_error.h"
#include "data/repository/session_ids.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(logUsers, "brenvox.users.repository")
} // namespace

namespace {

const QString signInPrefix = QStringLiteral("Error: ");
const QString signInWord = QStringLiteral("Get user");

// A sign-in answer's user, with where the answer came in: its "token" is older than any token rotated on
// that answer or a later one.
struct SignedInUser {
    std::shared_ptr<UserModel> user;
    quint64 arrival = 0;
};

SignedInUser readUser(const HttpAnswer& answer) {
    return {std::make_shared<UserModel>(UserModel::fromJson(ApiOutcome::answerJson(answer))), answer.arrival};
}

// The reads are built outside the coroutines that await them: GCC 12 mishandles lambdas and braced
// JSON built inside a coroutine body.
QCoro::Task<SignedInUser> readSignIn(BrenvoxApiClient& client, const QString& userName,
                                     const QString& password, const QString& code) {
    // The body carries the password and the code: it goes to the client only, never to a log line.
    nlohmann::ordered_json body{{"Username", userName.toStdString()},
                                {"Password", password.toStdString()},
                                {"TwoFactorCode", code.toStdString()}};
    return ApiOutcome::read(
        signInPrefix, signInWord,
        [body = std::move(body)](BrenvoxApiClient& client) {
            return client.post(QStringLiteral("mobile/login"), body);
        },
        readUser, &client);
}

QCoro::Task<SignedInUser> readSilentSignIn(BrenvoxApiClient& client, const QString& accountId,
                                           const QString& userId) {
    return ApiOutcome::read(
        signInPrefix, signInWord,
        [accountId, userId](BrenvoxApiClient& client) {
            const qint64 account = parsePathId(accountId, QStringLiteral("account id"));
            const qint64 user = parsePathId(userId, QStringLiteral("user id"));
            return client.get(QStringLiteral("mobile/login/tokenLogin/%1/%2").arg(account).arg(user));
        },
        readUser, &client);
}

QCoro::Task<bvxdata::SharedList<UserModel>> readUsers(BrenvoxApiClient* client) {
    return ApiOutcome::read(
        QStringLiteral("Error fetching users: "), QStringLiteral("Get users"),
        [](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            const qint64 accountId = co_await storedAccountId();
            co_return co_await client.get(QStringLiteral("mobile/users/%1").arg(accountId));
        },
        [](const HttpAnswer& answer) {
            const JsonArray list = asArray(ApiOutcome::answerJson(answer), "users");
            bvxdata::SharedList<UserModel> users = bvxdata::makeList<UserModel>();
            users->reserve(list.size());
            for (const JsonValue element : list)
                users->push_back(std::make_shared<UserModel>(UserModel::fromJson(element)));
            return users;
        },
        client);
}

std::optional<qint64> grantingRoleId(const QString& key) {
    const std::shared_ptr<AccountModel> account = bvxdata::currentAccount;
    const std::shared_ptr<HmiModel> hmi = bvxdata::currentHmi;
    if (key == QLatin1String("alertContact"))
        return account ? std::optional(account->addAlertContactRoleId) : std::nullopt;
    if (key == QLatin1String("location"))
        return account ? std::optional(account->addLocationRoleId) : std::nullopt;
    if (key == QLatin1String("hmiModify"))
        return hmi ? std::optional(hmi->modifyRoleId) : std::nullopt;
    if (key == QLatin1String("hmiEdit"))
        return hmi ? std::optional(hmi->editRoleId) : std::nullopt;
    if (key == QLatin1String("createHmi"))
        return account ? std::optional(account->addHMIRoleId) : std::nullopt;
    if (key == QLatin1String("addUser"))
        return account ? std::optional(account->addUserRoleId) : std::nullopt;
    return std::nullopt;
}

// The service's message in a failed call's answer: "errorMsg" of an object body (the failure's text when
// it is null), or a body that is a text, plain or as a JSON string; none when the failure has no such
// answer.
std::optional<QString> errorMessageInAnswer(const HttpFailure& failure, const QString& failureText) {
    if (!failure.answer())
        return std::nullopt;
    const DecodedBody& body = failure.answer()->body;
    if (const auto* plain = std::get_if<QString>(&body))
        return *plain;
    if (const auto* document = std::get_if<JsonDocumentPointer>(&body); document && *document) {
        if (std::optional<QString> text = ifText((*document)->root()))
            return text;
        std::optional<JsonFields> fields = JsonFields::ifObject((*document)->root());
        if (fields && fields->contains("errorMsg"))
            return fields->optionalTextForm("errorMsg").value_or(failureText);
    }
    return std::nullopt;
}

std::optional<QString> errorMessageInAnswer(const std::exception_ptr& failure, const QString& failureText) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& httpFailure) {
        return errorMessageInAnswer(httpFailure, failureText);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

UserRepository::UserRepository(BrenvoxApiClient* client) : _client(client) {}

BrenvoxApiClient& UserRepository::_clientForCall() const {
    return _client ? *_client : BrenvoxApiClient::instance();
}

QCoro::Task<std::shared_ptr<UserModel>> UserRepository::loginUser(QString userName, QString password,
                                                                  QString code) {
    // Looked up outside the read: the sign-in reads let a missing client pass as it is.
    BrenvoxApiClient& client = _clientForCall();
    SignedInUser signedIn = co_await readSignIn(client, userName, password, code);
    // Until the code is accepted a token in the answer is no session: storing it would let the next start
    // sign in silently without the code.
    if (!awaitsCode(*signedIn.user))
        co_await persistUserData(signedIn.user, client, signedIn.arrival);
    co_return signedIn.user;
}

QCoro::Task<std::shared_ptr<UserModel>> UserRepository::tokenLoginUser(QString accountId, QString userId) {
    BrenvoxApiClient& client = _clientForCall();
    SignedInUser signedIn = co_await readSilentSignIn(client, accountId, userId);
    if (!awaitsCode(*signedIn.user))
        co_await persistUserData(signedIn.user, client, signedIn.arrival);
    co_return signedIn.user;
}

QCoro::Task<bool> UserRepository::isUserLoggedIn() {
    std::optional<QString> token;
    std::optional<QString> accountId;
    std::optional<QString> userId;
    bool readable = true;
    try {
        SecureStorageService& storage = SecureStorageService::instance();
        token = co_await storage.getToken();
        accountId = co_await storage.getAccountId();
        userId = co_await storage.getUserId();
    } catch (...) {
        // The storage failure names the operation and the key, never a value.
        qCWarning(logUsers).noquote()
            << QStringLiteral("UserRepository: cannot read the stored session, showing the "
                              "sign-in: ") +
                   currentFailureTextForm().simplified();
        readable = false;
    }
    // Nothing is wiped: the session may still be there once secure storage answers again.
    if (!readable)
        co_return false;

    bool renewed = false;
    if (token && !token->isEmpty() && accountId && userId) {
        try {
            const std::shared_ptr<UserModel> user = co_await tokenLoginUser(*accountId, *userId);
            renewed = !awaitsCode(*user) && user->token && !user->token->isEmpty();
        } catch (...) {
            // The client has written its own line for a failed call; the answer's text may carry anything.
            renewed = false;
        }
    }
    if (renewed)
        co_return true;
    qCInfo(logUsers).noquote() << QStringLiteral("UserRepository: no valid stored session, wiping it");
    // Entries the reads have just found absent need no delete from the store; the rest of the wipe runs.
    if (token || accountId || userId)
        co_await SecureStorageService::instance().deleteAll();
    _forgetUserData();
    co_return false;
}

bool UserRepository::awaitsCode(const UserModel& user) {
    return user.twoFactorRequired.value_or(false) && !user.twoFactorAttemptSuccess.value_or(false);
}

QCoro::Task<bvxdata::SharedList<UserModel>> UserRepository::getUsersForAccount(bool refresh) {
    if (!refresh && !bvxdata::bvxUsers->empty()) {
        // A copy: QCoro moves from a plain lvalue handed to co_return, which would empty the cache.
        co_return bvxdata::SharedList<UserModel>(bvxdata::bvxUsers);
    }
    bvxdata::SharedList<UserModel> users = co_await readUsers(_client);
    bvxdata::bvxUsers = users;
    co_return users;
}

QCoro::Task<ApiResult> UserRepository::createUser(UserModel user) {
    return ApiOutcome::write(
        QStringLiteral("Create user"),
        [body = user.toJson()](BrenvoxApiClient& client) {
            return client.post(QStringLiteral("mobile/users"), body);
        },
        {true, userWriteFailureMessage}, _client);
}

QCoro::Task<ApiResult> UserRepository::updateUser(UserModel user) {
    return ApiOutcome::write(
        QStringLiteral("Update user"),
        [id = user.id, body = user.toJson()](BrenvoxApiClient& client) {
            if (!id)
                throw FormatException(QStringLiteral("The user to update has no id"));
            return client.put(QStringLiteral("mobile/users/%1").arg(*id), body);
        },
        {true, userWriteFailureMessage}, _client);
}

QCoro::Task<ApiResult> UserRepository::changeUserPassword(qint64 userId, QString oldPassword,
                                                          QString newPassword) {
    nlohmann::ordered_json body{{"oldPassword", oldPassword.toStdString()},
                                {"newPassword", newPassword.toStdString()}};
    return ApiOutcome::write(
        QStringLiteral("Change password"),
        [userId, body = std::move(body)](BrenvoxApiClient& client) {
            return client.put(QStringLiteral("mobile/users/changepassword/%1").arg(userId), body);
        },
        {true, userWriteFailureMessage}, _client);
}

QCoro::Task<ApiResult> UserRepository::requestAccountDeletion(qint64 userId, QString reason) {
    nlohmann::ordered_json body{{"reason", reason.toStdString()}};
    return ApiOutcome::write(
        QStringLiteral("Request"),
        [userId, body = std::move(body)](BrenvoxApiClient& client) {
            return client.post(QStringLiteral("mobile/users/%1/requestdeletion").arg(userId), body);
        },
        {}, _client);
}

QCoro::Task<> UserRepository::persistUserData(std::shared_ptr<UserModel> user, BrenvoxApiClient& client,
                                              quint64 arrival) {
    // Checked first, so that a half session is never stored.
    if (!user || !user->token || user->token->isEmpty())
        throw MissingSessionError(QStringLiteral("The sign-in answer carries no token"));
    if (!user->id || !user->accountId)
        throw MissingSessionError(QStringLiteral("The sign-in answer carries no user id or account id"));
    bvxdata::currentUser = user;
    co_await client.keepSessionToken(*user->token, arrival);
    SecureStorageService& storage = SecureStorageService::instance();
    co_await storage.saveUserId(*user->id);
    co_await storage.saveAccountId(*user->accountId);
    StorageService::deleteSensitiveData();
}

QCoro::Task<> UserRepository::logoutUser() {
    co_await deleteUserData();
}

QCoro::Task<> UserRepository::deleteUserData() {
    co_await SecureStorageService::instance().deleteAll();
    _forgetUserData();
}

void UserRepository::_forgetUserData() {
    StorageService::deleteSensitiveData();
    bvxdata::clearAll();
    NavigationService& navigation = NavigationService::instance();
    if (navigation.hasNavigator())
        navigation.pushNamedAndRemoveUntil(QStringLiteral("/login"), true);
}

QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> UserRepository::userHasRolePermission(QString key) {
    const std::optional<qint64> roleId = grantingRoleId(key);
    if (!roleId)
        co_return {};
    // Held for the walk, so a reset while walking cannot pull the list away.
    const bvxdata::SharedList<BrenvoxRoleModel> roles = bvxdata::bvxUserRoles;
    for (const std::shared_ptr<BrenvoxRoleModel>& role : *roles) {
        if (role->id == *roleId)
            co_return role;
    }
    co_return {};
}

QString UserRepository::userWriteFailureMessage(const std::exception_ptr& failure) {
    const QString text = failureTextForm(failure);
    if (!text.contains(QLatin1String("publicErrorMsg")) && !text.contains(QLatin1String("errorMsg")))
        return text;
    return _extractErrorMessage(failure);
}

QString UserRepository::_extractErrorMessage(const std::exception_ptr& failure) {
    const QString text = failureTextForm(failure);
    try {
        if (const std::optional<QString> message = errorMessageInAnswer(failure, text))
            return *message;
        static const QRegularExpression pattern(QStringLiteral(R"re("errorMsg"\s*:\s*"([^"]+)")re"));
        const QRegularExpressionMatch match = pattern.match(text);
        return match.hasMatch() ? match.captured(1) : text;
    } catch (...) {
        return text;
    }
}
