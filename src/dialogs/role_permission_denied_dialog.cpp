#include "dialogs/role_permission_denied_dialog.h"

#include "core/ui/dialog_host.h"

// Shows the role-denied dialog with roleName as its only parameter, and finishes without waiting.
QCoro::Task<> showRolePermissionDeniedDialog(QString roleName) {
    DialogHost::instance().show(DialogRequest{
        QStringLiteral("RolePermissionDeniedDialog"), {{QStringLiteral("roleName"), roleName}}, false});
    co_return;
}
