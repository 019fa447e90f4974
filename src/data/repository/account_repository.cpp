/*
 * Loads the account and its role lists from the REST service, publishes them in the global bvxdata
 * caches, and then answers which of the account's roles grants a named permission. Each request is
 * built as a read through ApiOutcome. The read pairs a coroutine, which fetches the stored ids and
 * sends the GET, with a function that parses the answer. getRoleForPermission needs
 * currentAccount, which getAccount sets, and finds roles only after getRoles has filled
 * bvxAccountRoles.
 */
#include "data/repository/account_repository.h"

#include "data/api/api_outcome.h"
#include "data/api/brenvox_api_client.h"
#include "data/repository/session_ids.h"
#include "services/secure_storage_service.h"

#include <QSet>
#include <optional>

namespace {

// Shared by all three reads, so every failure they report carries the same prefix and word.
const QString readPrefix = QStringLiteral("Unkown error: ");
const QString readWord = QStringLiteral("Get account");

// The first role of each name, in the order of first appearance.
bvxdata::SharedList<BrenvoxRoleModel> uniqueByName(const JsonArray& list) {
    bvxdata::SharedList<BrenvoxRoleModel> roles = bvxdata::makeList<BrenvoxRoleModel>();
    QSet<QString> names;
    // fromJson runs on every element, so a malformed role fails the read even when its name
    // duplicates an earlier one.
    for (const JsonValue element : list) {
        auto role = std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel::fromJson(element));
        // Roles A(1), B(2), A(3) give A(1), B(2): the later A is skipped.
        if (names.contains(role->name))
            continue;
        names.insert(role->name);
        roles->push_back(std::move(role));
    }
    return roles;
}

bvxdata::SharedList<BrenvoxRoleModel> readRoles(const HttpAnswer& answer) {
    return uniqueByName(asArray(ApiOutcome::answerJson(answer), "roles"));
}

// The reads are built outside the coroutines that await them, as in the user repository: GCC 12 has
// miscompiled request lambdas and JSON built inside a coroutine body.
QCoro::Task<std::shared_ptr<AccountModel>> readAccount(BrenvoxApiClient* client) {
    return ApiOutcome::read(
        readPrefix, readWord,
        [](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            // The account id is looked up when the request runs, not when the read is built.
            const qint64 accountId = co_await storedAccountId();
            co_return co_await client.get(QStringLiteral("accounts/%1").arg(accountId));
        },
        [](const HttpAnswer& answer) {
            return std::make_shared<AccountModel>(AccountModel::fromJson(ApiOutcome::answerJson(answer)));
        },
        client);
}

QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> readAccountRoles(BrenvoxApiClient* client) {
    return ApiOutcome::read(
        readPrefix, readWord,
        [](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            const qint64 accountId = co_await storedAccountId();
            co_return co_await client.get(QStringLiteral("accounts/%1/roles").arg(accountId));
        },
        readRoles, client);
}

QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> readUserRoles(BrenvoxApiClient* client) {
    return ApiOutcome::read(
        readPrefix, readWord,
        [](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            const qint64 userId = co_await storedUserId();
            const qint64 accountId = co_await storedAccountId();
            // Both ids are read from storage one after the other, and the path puts the user id
            // first.
            co_return co_await client.get(QStringLiteral("users/roles/%1/%2").arg(userId).arg(accountId));
        },
        readRoles, client);
}

// Maps a permission key to the role id that the account names for it; an unknown key gives none.
std::optional<qint64> accountRoleId(const AccountModel& account, const QString& key) {
    if (key == QLatin1String("alertContact"))
        return account.addAlertContactRoleId;
    if (key == QLatin1String("location"))
        return account.addLocationRoleId;
    if (key == QLatin1String("hmi"))
        return account.addHMIRoleId;
    if (key == QLatin1String("addUser"))
        return account.addUserRoleId;
    return std::nullopt;
}

} // namespace

AccountRepository::AccountRepository(BrenvoxApiClient* client) : _client(client) {}

QCoro::Task<std::shared_ptr<AccountModel>> AccountRepository::getAccount() {
    // A cached account skips both the request and storing the id.
    if (bvxdata::currentAccount) {
        _account = bvxdata::currentAccount;
        // A copy: QCoro moves from a plain lvalue handed to co_return.
        co_return std::shared_ptr<AccountModel>(_account);
    }
    std::shared_ptr<AccountModel> account = co_await readAccount(_client);
    bvxdata::currentAccount = account;
    _account = account;
    // Outside the read's wrapping: a failed store arrives as it is.
    co_await SecureStorageService::instance().saveAccountId(account->id);
    co_return account;
}

QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> AccountRepository::getRoles() {
    bvxdata::SharedList<BrenvoxRoleModel> roles = co_await readAccountRoles(_client);
    bvxdata::bvxAccountRoles = roles;
    // Its failure arrives with its own wrapping; the account roles are already replaced then.
    co_await getUserRoles();
    co_return roles;
}

QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> AccountRepository::getUserRoles() {
    bvxdata::SharedList<BrenvoxRoleModel> roles = co_await readUserRoles(_client);
    bvxdata::bvxUserRoles = roles;
    co_return roles;
}

QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> AccountRepository::getRoleForPermission(QString key) {
    // Without a loaded account no role can be named; the caller shows "error".
    const std::shared_ptr<AccountModel> account = bvxdata::currentAccount;
    if (!account)
        co_return {};
    const std::optional<qint64> roleId = accountRoleId(*account, key);
    if (!roleId)
        co_return {};
    // Copied by value, so the list being searched stays alive even if bvxAccountRoles is replaced.
    // The roles come from an earlier getRoles call, and the first role with a matching id wins.
    const bvxdata::SharedList<BrenvoxRoleModel> roles = bvxdata::bvxAccountRoles;
    for (const std::shared_ptr<BrenvoxRoleModel>& role : *roles) {
        if (role->id == *roleId)
            co_return role;
    }
    co_return {};
}
