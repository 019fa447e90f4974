#pragma once

#include "data/repository/i_account_repository.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class BrenvoxApiClient;

// The REST calls about the account and its roles. Reads throw a BrenvoxException prefixed
// "Unkown error: ".
class AccountRepository : public IAccountRepository {
public:
    // Without a client, each call uses the global one, looked up inside the call.
    explicit AccountRepository(BrenvoxApiClient* client = nullptr);

    // currentAccount when set, without a request; otherwise GET accounts/{accountId}, which becomes
    // currentAccount and has its id stored again.
    QCoro::Task<std::shared_ptr<AccountModel>> getAccount() override;
    // GET accounts/{accountId}/roles, unique by name, into bvxAccountRoles; then getUserRoles.
    QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> getRoles() override;
    // GET users/roles/{userId}/{accountId}, unique by name, into bvxUserRoles.
    QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> getUserRoles() override;

    // The account's role for "alertContact", "location", "hmi" or "addUser"; null for another key, when
    // no account is loaded, or when bvxAccountRoles lacks the role.
    QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> getRoleForPermission(QString key) override;

    // The account getAccount returned last.
    const std::shared_ptr<AccountModel>& account() const override { return _account; }

private:
    BrenvoxApiClient* _client;
    std::shared_ptr<AccountModel> _account;
};
