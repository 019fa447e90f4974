/*
 * Runs the permission check behind a page's add and edit actions. runGuarded awaits
 * refusedRoleName and, on a refusal, awaits the access-denied dialog before yielding false.
 * runPermissionHandshake starts the private handshake coroutine detached; that coroutine awaits
 * runGuarded, opens the page's dialog when access is granted and then calls complete. The
 * handshake holds the repositories by shared_ptr across its suspensions, while runGuarded only
 * borrows them by reference.
 */
#include "core/ui/guarded_action.h"

#include "core/async/run_detached.h"
#include "core/errors/failure_text.h"
#include "core/ui/role_permission_denied_dialog.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"

#include <QDebug>
#include <QLoggingCategory>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(logPermissions, "brenvox.permissions")

QCoro::Task<> handshake(QPointer<QObject> page, QString component, std::shared_ptr<IUserRepository> users,
                        std::shared_ptr<IAccountRepository> accounts, QString permissionKey,
                        std::function<void()> openDialog, std::function<void()> complete) {
    // Stays false when the check throws, so a failed check counts as a refusal and openDialog is
    // skipped.
    bool granted = false;
    try {
        QCoro::Task<bool> check =
            runGuarded(page, permissionKey, RefusalName::roleKey(permissionKey), *users, *accounts);
        granted = co_await std::move(check);
    } catch (...) {
        // The exception is logged and swallowed so that complete still runs below; simplified()
        // flattens the failure text to one line.
        qCWarning(logPermissions).noquote() << component + QStringLiteral(": the permission check failed: ") +
                                                   currentFailureTextForm().simplified();
    }
    if (granted && page)
        openDialog();
    // Right after the dialog opened, not when it closes: the page leaves its pressed state either way.
    complete();
}

} // namespace

QCoro::Task<bool> runGuarded(QPointer<QObject> asker, QString permissionKey, RefusalName name,
                             IUserRepository& users, IAccountRepository& accounts,
                             PermissionDeniedDialog showDenied) {
    QCoro::Task<std::optional<QString>> check =
        refusedRoleName(std::move(permissionKey), std::move(name), users, accounts);
    const std::optional<QString> refusedRole = co_await std::move(check);
    // An empty optional means no refused role, so the user holds the key's role.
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

void runPermissionHandshake(QPointer<QObject> page, QString component, std::shared_ptr<IUserRepository> users,
                            std::shared_ptr<IAccountRepository> accounts, QString permissionKey,
                            std::function<void()> openDialog, std::function<void()> complete) {
    // component is copied into handshake rather than moved because it is also the second argument
    // of runDetached, and the order in which arguments are evaluated is unspecified.
    runDetached(handshake(std::move(page), component, std::move(users), std::move(accounts),
                          std::move(permissionKey), std::move(openDialog), std::move(complete)),
                component);
}
