#include "demo_data.h"
#include "demo_users_directory.h"
#include "standin_server.h"

#include <QTextStream>
#include <cstdio>

namespace {

// Only the status and body are set; the body is the compact dump of any JSON value, so a bare true
// can be a whole answer.
StandinAnswer jsonAnswer(int status, const nlohmann::ordered_json& body) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = QByteArray::fromStdString(body.dump());
    return answer;
}

StandinAnswer errorAnswer(int status, const char* message) {
    // Every error answer is an object with a single errorMsg field.
    return jsonAnswer(status, {{"errorMsg", message}});
}

// The request body as a JSON object; none when it is anything else.
std::optional<nlohmann::ordered_json> objectBody(const StandinRequest& request) {
    // Parsing with exceptions off yields a discarded value on malformed text, and that value is
    // not an object, so bad JSON and valid non-object JSON such as an array both give none.
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object())
        return std::nullopt;
    return body;
}

QString textIn(const nlohmann::ordered_json& object, const char* key) {
    // Absent keys and non-string values both read as an empty string, so a caller cannot tell a
    // missing field from an empty one.
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? QString::fromStdString(value->get<std::string>())
                                                       : QString();
}

std::optional<QString> optionalTextIn(const nlohmann::ordered_json& object, const char* key) {
    // Unlike textIn, this keeps absence visible: a missing key, JSON null or a number all give
    // none, while an empty string stays a present, empty value.
    const auto value = object.find(key);
    if (value == object.end() || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

bool flagIn(const nlohmann::ordered_json& object, const char* key) {
    const auto value = object.find(key);
    // True only for a present JSON true; the string "true" or the number 1 reads as false.
    return value != object.end() && value->is_boolean() && value->get<bool>();
}

QList<qint64> rolesIn(const nlohmann::ordered_json& object) {
    QList<qint64> roles;
    const auto value = object.find("roles");
    if (value != object.end() && value->is_array()) {
        for (const auto& role : *value) {
            // Non-integer entries are dropped, so [1, "2", 3] yields roles 1 and 3.
            if (role.is_number_integer())
                roles.append(role.get<qint64>());
        }
    }
    return roles;
}

// The fields a user write may set; the id, the account and the password are handled by the route.
void applyUserFields(DemoUser& user, const nlohmann::ordered_json& body) {
    // Every field is overwritten from the body, so a write that omits one clears it: a missing
    // roles array leaves no roles and a missing flag sets it false.
    user.first = optionalTextIn(body, "first");
    user.middle = optionalTextIn(body, "middle");
    user.last = optionalTextIn(body, "last");
    user.userName = textIn(body, "userName");
    user.email = textIn(body, "email");
    user.mobilePhone = optionalTextIn(body, "mobilePhone");
    user.roles = rolesIn(body);
    user.forcePasswordReset = flagIn(body, "forcePasswordReset");
    user.twoFactorEnabled = flagIn(body, "twoFactorEnabled");
}

// The signed-in user whose session token the request carries; none without one.
const DemoUser* caller(DemoUsersDirectory& directory, const StandinRequest& request) {
    const QByteArray authorization = request.header("authorization");
    // Only the exact, case-sensitive Bearer prefix with its space is accepted; any other header
    // means no caller.
    if (!authorization.startsWith("Bearer "))
        return nullptr;
    // The token is everything after the seven-character prefix; an empty remainder finds no user,
    // because userWithToken rejects empty tokens.
    return directory.userWithToken(QString::fromUtf8(authorization.mid(int(qstrlen("Bearer ")))));
}

// An administrator sets another user's password without knowing it: the service takes this text as
// the old password, from a caller who may add users.
bool mayUsePlaceholder(const DemoUser* caller, const DemoUser& user, const QString& oldPassword) {
    // All four conditions must hold: the placeholder text, a signed-in caller, the same account as
    // the target user, and the add-user role held by the caller.
    return oldPassword == QLatin1String("skipthis") && caller && caller->accountId == user.accountId &&
           caller->roles.contains(DemoUsersDirectory::addUserRoleId);
}

qint64 pathNumber(const QRegularExpression& pattern, const QString& path, int group) {
    // A path the pattern does not match, or a group that is not a number, gives 0.
    return pattern.match(path).captured(group).toLongLong();
}

void installSignIn(StandinServer& server, DemoUsersDirectory& directory) {
    server.setHandler("POST", QRegularExpression(QStringLiteral("mobile/login")),
                      [&directory](const StandinRequest& request) {
                          const std::optional<nlohmann::ordered_json> body = objectBody(request);
                          if (!body)
                              return errorAnswer(400, "The sign-in body is not a JSON object");
                          // The user name must match exactly and the password is compared as
                          // stored text; both failures give the same 401.
                          DemoUser* user = directory.userNamed(textIn(*body, "Username"));
                          if (!user || user->password != textIn(*body, "Password"))
                              return errorAnswer(401, "Invalid user name or password");
                          const QString code = textIn(*body, "TwoFactorCode");
                          // A user without two-factor signs in on the password alone; with it,
                          // only the directory's current code completes sign-in. A first attempt
                          // with no code reports newCodeSent, while a wrong code reports
                          // twoFactorCodeInvalid instead.
                          if (user->twoFactorEnabled && code != directory.signInCode()) {
                              // No session until the texted code comes back.
                              return jsonAnswer(200, {{"userName", user->userName.toStdString()},
                                                      {"twoFactorRequired", true},
                                                      {"twoFactorAttemptSuccess", false},
                                                      {"twoFactorCodeInvalid", !code.isEmpty()},
                                                      {"codeResendCooldown", false},
                                                      {"newCodeSent", code.isEmpty()},
                                                      {"phoneNumberError", false}});
                          }
                          // The session form of the user carries the token that later requests
                          // send in the bearer header.
                          return jsonAnswer(200, directory.userJson(*user, true));
                      });

    static const QRegularExpression tokenLogin(QStringLiteral("mobile/login/tokenLogin/(\\d+)/(\\d+)"));
    // Resumes a session: the bearer token's user must match both path numbers, account first and
    // user second, so tokenLogin/7/3 needs the token of user 3 in account 7.
    server.setHandler("GET", tokenLogin, [&directory](const StandinRequest& request) {
        const DemoUser* user = caller(directory, request);
        if (!user || user->accountId != pathNumber(tokenLogin, request.path, 1) ||
            user->id != pathNumber(tokenLogin, request.path, 2))
            return errorAnswer(401, "The session is not valid");
        return jsonAnswer(200, directory.userJson(*user, true));
    });
}

void installUserRoutes(StandinServer& server, DemoUsersDirectory& directory) {
    static const QRegularExpression usersOfAccount(QStringLiteral("mobile/users/(\\d+)"));
    server.setHandler("GET", usersOfAccount, [&directory](const StandinRequest& request) {
        // Lists only the users of the given account, in the order they were added, and without
        // tokens.
        const qint64 accountId = pathNumber(usersOfAccount, request.path, 1);
        if (!directory.hasAccount(accountId))
            return errorAnswer(404, "No such account");
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const DemoUser& user : directory.users()) {
            if (user.accountId == accountId)
                list.push_back(directory.userJson(user, false));
        }
        return jsonAnswer(200, list);
    });

    server.setHandler("POST", QRegularExpression(QStringLiteral("mobile/users")),
                      [&directory](const StandinRequest& request) {
                          const std::optional<nlohmann::ordered_json> body = objectBody(request);
                          if (!body)
                              return errorAnswer(400, "The user is not a JSON object");
                          // The new user starts from defaults, so its id comes only from addUser
                          // and any id in the body is ignored.
                          DemoUser user;
                          applyUserFields(user, *body);
                          if (user.userName.isEmpty())
                              return errorAnswer(400, "A user name is required");
                          // Names must be unique across both accounts, since userNamed searches
                          // every user.
                          if (directory.userNamed(user.userName))
                              return errorAnswer(400, "The user name is taken");
                          const auto account = body->find("accountId");
                          // A missing or non-integer accountId puts the user in the main demo
                          // account.
                          user.accountId = account != body->end() && account->is_number_integer()
                                               ? account->get<qint64>()
                                               : demo::accountId;
                          // An absent password leaves an empty one; the answer is just the new id.
                          user.password = textIn(*body, "password");
                          return jsonAnswer(200, directory.addUser(std::move(user)));
                      });

    server.setHandler("PUT", usersOfAccount, [&directory](const StandinRequest& request) {
        // Here the path number is taken as a user id, not an account id.
        DemoUser* user = directory.user(pathNumber(usersOfAccount, request.path, 1));
        if (!user)
            return errorAnswer(404, "No such user");
        const std::optional<nlohmann::ordered_json> body = objectBody(request);
        if (!body)
            return errorAnswer(400, "The user is not a JSON object");
        const QString userName = textIn(*body, "userName");
        // The name check runs before any field changes, so a rejected write leaves the user
        // untouched; keeping one's own name passes. An empty name is also reported as taken.
        const DemoUser* sameName = directory.userNamed(userName);
        if (userName.isEmpty() || (sameName && sameName != user))
            return errorAnswer(400, "The user name is taken");
        applyUserFields(*user, *body);
        // The password changes only when the body holds a string for it; otherwise the old one
        // stays.
        if (const std::optional<QString> password = optionalTextIn(*body, "password"))
            user->password = *password;
        return jsonAnswer(200, directory.userJson(*user, false));
    });

    static const QRegularExpression changePassword(QStringLiteral("mobile/users/changepassword/(\\d+)"));
    server.setHandler("PUT", changePassword, [&directory](const StandinRequest& request) {
        DemoUser* user = directory.user(pathNumber(changePassword, request.path, 1));
        if (!user)
            return errorAnswer(404, "No such user");
        const std::optional<nlohmann::ordered_json> body = objectBody(request);
        if (!body)
            return errorAnswer(400, "The password change is not a JSON object");
        const QString oldPassword = textIn(*body, "oldPassword");
        // Either the stored password or, for an add-user caller in the same account, the
        // placeholder text allows the change.
        if (user->password != oldPassword &&
            !mayUsePlaceholder(caller(directory, request), *user, oldPassword))
            return errorAnswer(400, "The old password is not correct");
        const QString newPassword = textIn(*body, "newPassword");
        if (newPassword.isEmpty())
            return errorAnswer(400, "The new password is empty");
        user->password = newPassword;
        // A new password also satisfies any pending forced reset.
        user->forcePasswordReset = false;
        // The answer body is the bare JSON value true.
        return jsonAnswer(200, true);
    });

    static const QRegularExpression deletion(QStringLiteral("mobile/users/(\\d+)/requestdeletion"));
    server.setHandler("POST", deletion, [&directory](const StandinRequest& request) {
        const qint64 userId = pathNumber(deletion, request.path, 1);
        if (!directory.user(userId))
            return errorAnswer(404, "No such user");
        const std::optional<nlohmann::ordered_json> body = objectBody(request);
        // The body is optional: a missing or non-object body records an empty reason. The answer
        // is a 200 with an empty body.
        directory.recordDeletionRequest(userId, body ? textIn(*body, "reason") : QString());
        StandinAnswer answer;
        answer.status = 200;
        return answer;
    });
}

void installAccountRoutes(StandinServer& server, DemoUsersDirectory& directory) {
    static const QRegularExpression account(QStringLiteral("accounts/(\\d+)"));
    server.setHandler("GET", account, [&directory](const StandinRequest& request) {
        const qint64 id = pathNumber(account, request.path, 1);
        if (!directory.hasAccount(id))
            return errorAnswer(404, "No such account");
        return jsonAnswer(200, directory.accountJson(id));
    });

    static const QRegularExpression accountRoles(QStringLiteral("accounts/(\\d+)/roles"));
    server.setHandler("GET", accountRoles, [&directory](const StandinRequest& request) {
        // The two demo accounts offer the same roles.
        if (!directory.hasAccount(pathNumber(accountRoles, request.path, 1)))
            return errorAnswer(404, "No such account");
        // Every known account gets the full role list, with holder counts taken over the users of
        // both accounts.
        return jsonAnswer(200, directory.accountRolesJson());
    });

    static const QRegularExpression userRoles(QStringLiteral("users/roles/(\\d+)/(\\d+)"));
    server.setHandler("GET", userRoles, [&directory](const StandinRequest& request) {
        // The first path number is the user and the second the account that user must belong to.
        const DemoUser* user = directory.user(pathNumber(userRoles, request.path, 1));
        if (!user || user->accountId != pathNumber(userRoles, request.path, 2))
            return errorAnswer(404, "No such user in the account");
        // Role ids the account does not offer, such as unknownRoleId, are left out of the answer.
        return jsonAnswer(200, directory.rolesJson(user->roles));
    });
}

} // namespace

namespace demo {

void installUsers(StandinServer& server) {
    // Owned by the server, so every server keeps its own users, code and tokens.
    auto* directory = new DemoUsersDirectory(server);
    installSignIn(server, *directory);
    installUserRoutes(server, *directory);
    installAccountRoutes(server, *directory);
    // Prints the demo credentials and the current texted code to standard output once, when the
    // routes are installed.
    QTextStream(stdout) << "Stand-in: demo sign-in operator / demo-password, texted code "
                        << directory->signInCode() << Qt::endl;
}

} // namespace demo
