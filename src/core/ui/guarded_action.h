#pragma once

#include "data/repository/permission_check.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class IAccountRepository;
class IUserRepository;

// Shows the access-denied dialog naming the role.
using PermissionDeniedDialog = std::function<QCoro::Task<>(QString roleName)>;

// The guard before every action that needs a role: true when the signed-in user holds the role of the
// permission key. A refusal shows the access-denied dialog naming the role, only while the asking object
// still exists; without a showDenied the dialog is showRolePermissionDeniedDialog. The repositories must
// outlive the call.
QCoro::Task<bool> runGuarded(QPointer<QObject> asker, QString permissionKey, RefusalName name,
                             IUserRepository& users, IAccountRepository& accounts,
                             PermissionDeniedDialog showDenied = {});

// The add and edit handshake of a page: runGuarded for the permission key (the access-denied dialog
// naming the role, "error" when the account has no such role), then the page's dialog if granted, each
// only while the page is still there; then `complete` at once, whatever the outcome. A failed check is
// written as one line with the component prefix. The repositories are kept until it ends.
void runPermissionHandshake(QPointer<QObject> page, QString component, std::shared_ptr<IUserRepository> users,
                            std::shared_ptr<IAccountRepository> accounts, QString permissionKey,
                            std::function<void()> openDialog, std::function<void()> complete);
