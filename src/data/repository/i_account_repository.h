#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

// The REST calls about the account and its roles, and the lookup of the role a refusal names.
class IAccountRepository {
public:
    virtual ~IAccountRepository() = default;

    // Read: throw.
    virtual QCoro::Task<std::shared_ptr<AccountModel>> getAccount() = 0;
    virtual QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> getRoles() = 0;
    virtual QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> getUserRoles() = 0;

    // The account's role for a role key, or null.
    virtual QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> getRoleForPermission(QString key) = 0;

    // The account getAccount returned last.
    virtual const std::shared_ptr<AccountModel>& account() const = 0;

protected:
    IAccountRepository() = default;
    IAccountRepository(const IAccountRepository&) = default;
    IAccountRepository& operator=(const IAccountRepository&) = default;
};
