#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

class StandinServer;

// A user of the demo account as the stand-in keeps it, password included.
struct DemoUser {
    qint64 id = 0;
    qint64 accountId = 0;
    std::optional<QString> first;
    std::optional<QString> middle;
    std::optional<QString> last;
    QString userName;
    QString email;
    std::optional<QString> mobilePhone;
    QString password;
    QList<qint64> roles;
    bool forcePasswordReset = false;
    bool twoFactorEnabled = false;
};

struct DemoRole {
    qint64 id = 0;
    QString name;
};

// The demo account, its roles and users, in memory for one server: a child of it, found again with of().
// The texted sign-in code and the session tokens are made new for each server.
class DemoUsersDirectory : public QObject {
    Q_OBJECT

public:
    // The demo account's role ids; the HMI demo data may name the edit and modify roles.
    static constexpr qint64 addUserRoleId = 1;
    static constexpr qint64 alertContactRoleId = 2;
    static constexpr qint64 locationRoleId = 3;
    static constexpr qint64 addHmiRoleId = 4;
    static constexpr qint64 dashboardRoleId = 5;
    static constexpr qint64 paymentRoleId = 6;
    static constexpr qint64 localDeviceLoginRoleId = 7;
    static constexpr qint64 hmiEditRoleId = 8;
    static constexpr qint64 hmiModifyRoleId = 9;
    // Held by a demo user but not a role of the account.
    static constexpr qint64 unknownRoleId = 42;

    explicit DemoUsersDirectory(StandinServer& server);
    // None when the users area was not installed on this server.
    static DemoUsersDirectory* of(const StandinServer& server);

    const QString& signInCode() const { return _signInCode; }
    // The token a signed-in user's sessions carry; one per user for the life of the server.
    QString tokenOf(const DemoUser& user) const;
    // Keeps the users' tokens in the file across runs of the stand-in, so that a client restarted against
    // a new demo run can still sign in silently: reads the tokens the file holds, else writes the current
    // ones (owner-only). False when the file can be neither read nor written.
    bool keepTokensIn(const QString& path);

    DemoUser* user(qint64 id);
    DemoUser* userNamed(const QString& userName);
    DemoUser* userWithToken(const QString& token);
    const QList<DemoUser>& users() const { return _users; }
    // Assigns the next free id and returns it.
    qint64 addUser(DemoUser user);

    // The demo account or the empty one.
    bool hasAccount(qint64 id) const;
    nlohmann::ordered_json accountJson(qint64 id = 1) const;
    // The roles of the account, or those a user holds, in their list order.
    nlohmann::ordered_json rolesJson(const QList<qint64>& ids) const;
    nlohmann::ordered_json accountRolesJson() const;
    // A user as the users list carries it; with the session, as a sign-in answer.
    nlohmann::ordered_json userJson(const DemoUser& user, bool withSession) const;

    void recordDeletionRequest(qint64 userId, QString reason);
    const QList<std::pair<qint64, QString>>& deletionRequests() const { return _deletionRequests; }

private:
    nlohmann::ordered_json _roleJson(const DemoRole& role) const;

    QString _signInCode;
    QList<DemoRole> _roles;
    QList<DemoUser> _users;
    QList<std::pair<qint64, QString>> _tokens; // user id, token
    QList<std::pair<qint64, QString>> _deletionRequests;
    qint64 _nextUserId = 1;
};
