#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AccountRepository;
class UserRepository;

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

// Shows the access-denied dialog naming the role.
using PermissionDeniedDialog = std::function<QCoro::Task<>(QString roleName)>;

// The check before every action that needs a role: true when the signed-in user holds the role of the
// permission key. On a refusal the role is named (its account role's name, "error" when the account has
// none) in the access-denied dialog, shown only while the asking object still exists. Without a
// showDenied the dialog is showRolePermissionDeniedDialog. The repositories must outlive the call.
QCoro::Task<bool> runGuarded(QPointer<QObject> asker, QString permissionKey, RefusalName name,
                             UserRepository& users, AccountRepository& accounts,
                             PermissionDeniedDialog showDenied = {});
