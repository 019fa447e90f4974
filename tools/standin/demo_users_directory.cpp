/*
 * Builds and holds the in-memory demo users, roles, session tokens and deletion requests, and
 * renders them as the JSON the service answers. The constructor picks the sign-in code, fills the
 * role list and adds the seed users, most of them through addUser, which hands out ids from
 * _nextUserId and a fresh random token for each user. Lookups by id, name and token scan the lists
 * linearly and return pointers into _users; an append can move its elements, so such a pointer
 * should not be held across addUser. keepTokensIn can replace the random tokens with ones saved by
 * an earlier run.
 */
#include "demo_users_directory.h"

#include "demo_data.h"
#include "standin_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// A present but empty text, such as the blank first name of surnameOnly, becomes an empty JSON
// string; only a missing one becomes null.
nlohmann::ordered_json orNull(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json();
}

QString randomToken() {
    // 24 random bytes are filled as six 32-bit words and encoded as base64url without padding,
    // giving a 32-character token with no spaces, which the one-line format of keepTokensIn
    // depends on.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

DemoUsersDirectory::DemoUsersDirectory(StandinServer& server) : QObject(&server) {
    // A fixed code for scripted demo runs (tools/screenshot.sh); a new random one otherwise.
    _signInCode = qEnvironmentVariable("BRENVOX_STANDIN_SIGNIN_CODE");
    // Without the environment variable, a number below one million is zero-padded to six digits,
    // so 4217 becomes 004217.
    if (_signInCode.isEmpty())
        _signInCode =
            QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    // Two roles share a name, so the client's unique-role rule has something to drop.
    _roles = {
        {addUserRoleId, QStringLiteral("Add User")},
        {alertContactRoleId, QStringLiteral("Alert Contacts")},
        {locationRoleId, QStringLiteral("Locations")},
        {addHmiRoleId, QStringLiteral("HMI")},
        {dashboardRoleId, QStringLiteral("Dashboards")},
        {paymentRoleId, QStringLiteral("Payments")},
        {localDeviceLoginRoleId, QStringLiteral("Local Device Login")},
        {hmiEditRoleId, QStringLiteral("HMI Edit")},
        {hmiModifyRoleId, QStringLiteral("HMI Modify")},
        {10, QStringLiteral("Locations")},
    };

    DemoUser operatorUser;
    operatorUser.accountId = demo::accountId;
    operatorUser.first = QStringLiteral("Olivia");
    operatorUser.last = QStringLiteral("Marsh");
    operatorUser.userName = QStringLiteral("operator");
    operatorUser.email = QStringLiteral("operator@demo.example");
    operatorUser.mobilePhone = QStringLiteral("+1 555 0100");
    operatorUser.password = QStringLiteral("demo-password");
    // Holds the HMI, location and alert-contact roles, but may not add users.
    operatorUser.roles = {alertContactRoleId, locationRoleId, addHmiRoleId, hmiEditRoleId, hmiModifyRoleId};
    operatorUser.twoFactorEnabled = true;
    // Through addUser the seed users take ids in order: operatorUser 1, technician 2,
    // administrator 3, surnameOnly 4, contractor 5 and viewer 6.
    addUser(operatorUser);

    DemoUser technician;
    technician.accountId = demo::accountId;
    technician.first = QStringLiteral("Theo");
    technician.middle = QStringLiteral("J.");
    technician.last = QStringLiteral("Brandt");
    technician.userName = QStringLiteral("technician");
    technician.email = QStringLiteral("technician@demo.example");
    technician.password = QStringLiteral("technician-password");
    technician.roles = {locationRoleId};
    // Starts with a forced password reset, which a successful password change clears.
    technician.forcePasswordReset = true;
    addUser(technician);

    // Signs in without a code to an account that has nothing yet, and may not create HMIs.
    DemoUser newcomer;
    newcomer.accountId = demo::emptyAccountId;
    newcomer.first = QStringLiteral("Nina");
    newcomer.last = QStringLiteral("Cole");
    newcomer.userName = QStringLiteral("newcomer");
    newcomer.email = QStringLiteral("newcomer@demo.example");
    newcomer.password = QStringLiteral("newcomer-password");
    newcomer.roles = {locationRoleId};
    // A fixed id apart from the ids that added users take.
    newcomer.id = demo::newcomerUserId;
    // Added directly rather than through addUser, so it keeps its own id, does not advance
    // _nextUserId, and needs its token appended here.
    _tokens.append({newcomer.id, randomToken()});
    _users.append(newcomer);
    // The users page's tile cases: the add-user role, an empty first name without an e-mail, a role id
    // the account does not have, and no role at all.
    DemoUser administrator;
    administrator.accountId = demo::accountId;
    administrator.first = QStringLiteral("Grace");
    administrator.last = QStringLiteral("Whitfield");
    administrator.userName = QStringLiteral("administrator");
    administrator.email = QStringLiteral("administrator@demo.example");
    administrator.password = QStringLiteral("administrator-password");
    administrator.roles = {addUserRoleId, alertContactRoleId};
    addUser(administrator);

    DemoUser surnameOnly;
    surnameOnly.accountId = demo::accountId;
    // Present but empty, so userJson sends an empty string rather than null.
    surnameOnly.first = QString();
    surnameOnly.last = QStringLiteral("Quinn");
    surnameOnly.userName = QStringLiteral("quinn");
    surnameOnly.password = QStringLiteral("quinn-password");
    surnameOnly.roles = {dashboardRoleId};
    addUser(surnameOnly);

    DemoUser contractor;
    contractor.accountId = demo::accountId;
    contractor.first = QStringLiteral("Felix");
    contractor.last = QStringLiteral("Ortega");
    contractor.userName = QStringLiteral("contractor");
    contractor.email = QStringLiteral("contractor@demo.example");
    contractor.password = QStringLiteral("contractor-password");
    // The unknown role id stays on the user but never appears in rolesJson, since no role entry
    // matches it.
    contractor.roles = {locationRoleId, unknownRoleId};
    addUser(contractor);

    DemoUser viewer;
    viewer.accountId = demo::accountId;
    viewer.first = QStringLiteral("Nora");
    viewer.last = QStringLiteral("Lind");
    viewer.userName = QStringLiteral("viewer");
    viewer.email = QStringLiteral("viewer@demo.example");
    viewer.password = QStringLiteral("viewer-password");
    // No roles are assigned, so this user's role list is empty.
    addUser(viewer);
}

DemoUsersDirectory* DemoUsersDirectory::of(const StandinServer& server) {
    // Only direct children are searched; without such a child the result is null.
    return server.findChild<DemoUsersDirectory*>(QString(), Qt::FindDirectChildrenOnly);
}

// Linear search of the token pairs; an empty string for a user with no entry, such as a DemoUser
// built outside the directory.
QString DemoUsersDirectory::tokenOf(const DemoUser& user) const {
    for (const auto& [id, token] : _tokens) {
        if (id == user.id)
            return token;
    }
    return {};
}

bool DemoUsersDirectory::keepTokensIn(const QString& path) {
    QFile file(path);
    // A readable file takes precedence: its tokens replace the in-memory ones, nothing is written
    // back, and true is returned even when no line matched a user.
    if (file.open(QIODevice::ReadOnly)) {
        // One "<user id> <token>" per line; lines naming no user here are skipped.
        while (!file.atEnd()) {
            const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
            bool isNumber = false;
            const qint64 id = parts.value(0).toLongLong(&isNumber);
            // Lines without exactly two space-separated parts, with a non-numeric id or with an
            // empty token are ignored, such as a blank line or "3 a b".
            if (parts.size() != 2 || !isNumber || parts[1].isEmpty())
                continue;
            for (auto& [userId, token] : _tokens) {
                if (userId == id)
                    token = QString::fromLatin1(parts[1]);
            }
        }
        return true;
    }
    // When the file cannot be read, its parent directory is created and the current tokens are
    // written, one per line, with owner-only permissions.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    for (const auto& [id, token] : _tokens)
        file.write(QByteArray::number(id) + ' ' + token.toLatin1() + '\n');
    // Success is judged by the file's error state after all the writes.
    return file.error() == QFileDevice::NoError;
}

DemoUser* DemoUsersDirectory::user(qint64 id) {
    for (DemoUser& candidate : _users) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

DemoUser* DemoUsersDirectory::userNamed(const QString& userName) {
    for (DemoUser& candidate : _users) {
        if (candidate.userName == userName)
            return &candidate;
    }
    return nullptr;
}

DemoUser* DemoUsersDirectory::userWithToken(const QString& token) {
    // An empty token never matches, so a request whose bearer text is empty finds no user.
    if (token.isEmpty())
        return nullptr;
    for (const auto& [id, candidate] : _tokens) {
        // The token's user is looked up again by id, so a token whose user is not in the list
        // gives null.
        if (candidate == token)
            return user(id);
    }
    return nullptr;
}

qint64 DemoUsersDirectory::addUser(DemoUser user) {
    // Any incoming id is overwritten, and the counter only grows, so each added user gets a number
    // no earlier addUser call gave.
    user.id = _nextUserId++;
    _tokens.append({user.id, randomToken()});
    _users.append(std::move(user));
    // The id is read back from the stored copy because the argument has been moved from.
    return _users.last().id;
}

bool DemoUsersDirectory::hasAccount(qint64 id) const {
    // Only the two fixed demo account ids exist.
    return id == demo::accountId || id == demo::emptyAccountId;
}

nlohmann::ordered_json DemoUsersDirectory::accountJson(qint64 id) const {
    // Any id other than the empty account renders as the main account; only the id and the billing
    // name differ between the two.
    const bool empty = id == demo::emptyAccountId;
    return {
        {"id", empty ? demo::emptyAccountId : demo::accountId},
        {"billingName", empty ? "Demo New Plant" : "Demo Water Works"},
        {"billingAddress1", "1 Reservoir Road"},
        {"billingAddress2", ""},
        {"billingCity", "Springfield"},
        {"billingState", "OR"},
        {"billingZip", "97477"},
        {"billingCountry", "US"},
        {"billingContact", "Olivia Marsh"},
        {"billingPhone", "+1 555 0100"},
        {"apiKey", ""},
        {"editPaymentRoleId", paymentRoleId},
        {"addUserRoleId", addUserRoleId},
        {"addAlertContactRoleId", alertContactRoleId},
        {"addLocationRoleId", locationRoleId},
        {"addDashboardRoleId", dashboardRoleId},
        {"addHMIRoleId", addHmiRoleId},
        {"localDeviceLoginRoleId", localDeviceLoginRoleId},
    };
}

nlohmann::ordered_json DemoUsersDirectory::rolesJson(const QList<qint64>& ids) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The output follows the order of the ids, not of the role list; ids with no role are skipped
    // and a repeated id repeats its role.
    for (const qint64 id : ids) {
        for (const DemoRole& role : _roles) {
            if (role.id == id)
                list.push_back(_roleJson(role));
        }
    }
    return list;
}

nlohmann::ordered_json DemoUsersDirectory::accountRolesJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Every role, including the duplicate-named entry with id 10, in the order the constructor set
    // them.
    for (const DemoRole& role : _roles)
        list.push_back(_roleJson(role));
    return list;
}

nlohmann::ordered_json DemoUsersDirectory::userJson(const DemoUser& user, bool withSession) const {
    nlohmann::ordered_json roles = nlohmann::ordered_json::array();
    // Role ids are sent as stored, including ones the account does not offer.
    for (const qint64 role : user.roles)
        roles.push_back(role);
    nlohmann::ordered_json json{
        {"userId", user.id},
        {"accountId", user.accountId},
        {"first", orNull(user.first)},
        {"middle", orNull(user.middle)},
        {"last", orNull(user.last)},
        {"userName", user.userName.toStdString()},
        {"email", user.email.toStdString()},
        {"mobilePhone", orNull(user.mobilePhone)},
        {"roles", std::move(roles)},
        {"forcePasswordReset", user.forcePasswordReset},
        {"twoFactorEnabled", user.twoFactorEnabled},
    };
    // Session fields are added only for sign-in answers; both two-factor flags mirror
    // twoFactorEnabled, because the sign-in route reaches this only after any needed code was
    // accepted.
    if (withSession) {
        json["token"] = tokenOf(user).toStdString();
        json["twoFactorRequired"] = user.twoFactorEnabled;
        json["twoFactorAttemptSuccess"] = user.twoFactorEnabled;
    }
    return json;
}

void DemoUsersDirectory::recordDeletionRequest(qint64 userId, QString reason) {
    // Requests are only recorded, in arrival order; the user stays in the directory.
    _deletionRequests.append({userId, std::move(reason)});
}

nlohmann::ordered_json DemoUsersDirectory::_roleJson(const DemoRole& role) const {
    // The count is recomputed on each call over the users of both accounts, so it reflects every
    // write made since start.
    qint64 holders = 0;
    for (const DemoUser& user : _users)
        holders += user.roles.contains(role.id) ? 1 : 0;
    return {{"id", role.id}, {"name", role.name.toStdString()}, {"count", holders}};
}
