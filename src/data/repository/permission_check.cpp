/*
 * Decides whether an action is refused. It first asks the user repository for the role that grants
 * the permission. Only on refusal does it work out the name to show: the fixed text as it is, or
 * the account role looked up by the key.
 */
#include "data/repository/permission_check.h"

#include "data/models/brenvox_role_model.h"
#include "data/repository/i_account_repository.h"
#include "data/repository/i_user_repository.h"

#include <memory>

QCoro::Task<std::optional<QString>> refusedRoleName(QString permissionKey, RefusalName name,
                                                    IUserRepository& users, IAccountRepository& accounts) {
    QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> check = users.userHasRolePermission(permissionKey);
    const std::shared_ptr<BrenvoxRoleModel> held = co_await std::move(check);
    if (held)
        co_return std::nullopt;
    if (!name.isRoleKey())
        co_return std::optional<QString>(name.text());
    // Looks up name.text(), not permissionKey, so the role shown may differ from the key that was
    // checked.
    QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> lookup = accounts.getRoleForPermission(name.text());
    const std::shared_ptr<BrenvoxRoleModel> role = co_await std::move(lookup);
    co_return std::optional<QString>(role ? role->name : QStringLiteral("error"));
}
