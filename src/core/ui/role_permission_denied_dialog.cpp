/*
 * Builds a RolePermissionDenied request holding the role name and hands it to the dialog host
 * without waiting.
 */
#include "core/ui/role_permission_denied_dialog.h"

#include "core/ui/dialog_host.h"

QCoro::Task<> showRolePermissionDeniedDialog(QString roleName) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::RolePermissionDenied, {{QStringLiteral("roleName"), roleName}}, false});
    co_return;
}
