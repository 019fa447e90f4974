#include "core/ui/guarded_action.h"

#include "dialogs/role_permission_denied_dialog.h"

#include <optional>

QCoro::Task<bool> runGuarded(QPointer<QObject> asker, QString permissionKey, RefusalName name,
                             IUserRepository& users, IAccountRepository& accounts,
                             PermissionDeniedDialog showDenied) {
    QCoro::Task<std::optional<QString>> check =
        refusedRoleName(std::move(permissionKey), std::move(name), users, accounts);
    const std::optional<QString> refusedRole = co_await std::move(check);
    if (!refusedRole)
        co_return true;
    // A view that went away meanwhile gets no dialog.
    if (asker) {
        QCoro::Task<> shown =
            showDenied ? showDenied(*refusedRole) : showRolePermissionDeniedDialog(*refusedRole);
        co_await std::move(shown);
    }
    co_return false;
}
