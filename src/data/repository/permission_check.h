#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class IAccountRepository;
class IUserRepository;

// The role a refusal names: the account's role for a role key ("hmi", "addUser", ...), or a fixed name.
class RefusalName {
public:
    static RefusalName roleKey(QString key) { return RefusalName(std::move(key), true); }
    static RefusalName fixed(QString name) { return RefusalName(std::move(name), false); }

    bool isRoleKey() const { return _isRoleKey; }
    const QString& text() const { return _text; }

private:
    RefusalName(QString text, bool isRoleKey) : _text(std::move(text)), _isRoleKey(isRoleKey) {}

    QString _text;
    bool _isRoleKey;
};

// The check before every action that needs a role: none when the signed-in user holds the role of the
// permission key; otherwise the role name the refusal shows (the account role's name for a role key,
// "error" when the account has no such role, or the fixed name). The repositories must outlive the call.
QCoro::Task<std::optional<QString>> refusedRoleName(QString permissionKey, RefusalName name,
                                                    IUserRepository& users, IAccountRepository& accounts);
