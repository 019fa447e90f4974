#pragma once

#include "data/repository/permission_check.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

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
