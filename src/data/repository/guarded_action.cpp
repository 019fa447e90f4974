/*
 * Runs the permission check that comes before a guarded action and, on a refusal, finds the role
 * to name and shows the denied dialog; the return value depends only on the check, never on the
 * dialog.
 */
#include "data/repository/guarded_action.h"

#include "data/models/brenvox_role_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/role_permission_denied_dialog.h"

#include <memory>

QCoro::Task<bool> runGuarded(QPointer<QObject> asker, QString permissionKey, RefusalName name,
                             UserRepository& users, AccountRepository& accounts,
                             PermissionDeniedDialog showDenied) {
    const std::shared_ptr<BrenvoxRoleModel> held = co_await users.userHasRolePermission(permissionKey);
    if (held)
        co_return true;
    QString roleName = name.text();
    if (name.isRoleKey()) {
        const std::shared_ptr<BrenvoxRoleModel> role = co_await accounts.getRoleForPermission(name.text());
        // A role key is resolved through the account's roles, and a missing role is named "error"
        // instead of failing the check.
        roleName = role ? role->name : QStringLiteral("error");
    }
    // A view that went away meanwhile gets no dialog.
    if (asker) {
        if (showDenied)
            co_await showDenied(roleName);
        else
            co_await showRolePermissionDeniedDialog(roleName);
    }
    co_return false;
}
