/*
 * Tests `AccountRepository` against a local `StandinServer` that answers canned HTTP routes and
 * records every request. Each test stores account and user ids in the keychain, registers answers
 * with `setAnswer`, and runs repository calls to completion with `awaitTask`. It then checks the
 * results, the recorded requests and the shared `bvxdata` globals the repository fills. `init`
 * resets the API client, the server routes and requests, secure storage and `bvxdata` before every
 * test, so no loaded account or role list carries over.
 */
#include "bvxdata/bvxdata.h"
#include "core/errors/exceptions.h"
#include "data/api/brenvox_api_client.h"
#include "data/repository/account_repository.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/fixtures.h"
#include "support/keychain_entry.h"
#include "support/standin_answers.h"

namespace {

// Formats each role as "id name" in list order, so comparisons also check order and which
// duplicate was kept.
QStringList namesOf(const bvxdata::SharedList<BrenvoxRoleModel>& roles) {
    QStringList names;
    for (const auto& role : *roles)
        names.append(QStringLiteral("%1 %2").arg(role->id).arg(role->name));
    return names;
}

std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

} // namespace

class TestAccountRepository : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accountIsReadOnceAndKept();
    void accountReadFailures_data();
    void accountReadFailures();
    void rolesAreUniqueByName();
    void roleReadFailures_data();
    void roleReadFailures();
    void userRoleFailureAfterTheAccountRoles();
    void roleForPermission_data();
    void roleForPermission();
    void demoAccount();

private:
    // Writes the raw strings straight to the keychain, so malformed ids such as `"0005"` or
    // `"5?token=x"` reach the repository as stored.
    void storeIds(const QString& accountId, const QString& userId = QStringLiteral("7"));

    // One server serves all tests; it starts listening once, in `initTestCase`, and only its
    // routes and recorded requests are cleared between tests.
    StandinServer _server;
};

void TestAccountRepository::initTestCase() {
    // When `useTestKeyring()` returns false, the test case returns before the server is started.
    if (!useTestKeyring())
        return;
    QVERIFY(_server.listenOnLoopback() != 0);
}

// The client is pointed at the server before each test. Clearing storage and `bvxdata` matters
// because `getAccount` returns an already set current account without making a request.
void TestAccountRepository::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    _server.clearRequests();
    awaitTask(SecureStorageService::instance().deleteAll());
    bvxdata::clearAll();
}

void TestAccountRepository::cleanup() {
    BrenvoxApiClient::resetForTests();
}

void TestAccountRepository::storeIds(const QString& accountId, const QString& userId) {
    awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::accountIdKey), accountId));
    awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::userIdKey), userId));
}

void TestAccountRepository::accountIsReadOnceAndKept() {
    // The stored id is written back as the answer's, as the account read does on every load.
    storeIds(QStringLiteral("0005"));
    // The stored `"0005"` still leads to a request to `accounts/5`, so the id is read as a decimal
    // integer. The final check shows `"5"` is then stored in its place.
    _server.setAnswer("GET", QStringLiteral("accounts/5"), answer(200, fixture("users", "account.json")));

    AccountRepository repository;
    const std::shared_ptr<AccountModel> account = awaitTask(repository.getAccount());
    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(_server.requests().first().method, QByteArray("GET"));
    QCOMPARE(account->id, 5);
    QCOMPARE(account->addHMIRoleId, 14);
    QCOMPARE(bvxdata::currentAccount, account);
    QCOMPARE(repository.account(), account);
    QCOMPARE(awaitTask(SecureStorageService::instance().getAccountId()), std::optional<QString>("5"));

    // A set current account is returned as it is, by any repository, without a request.
    AccountRepository another;
    QCOMPARE(awaitTask(another.getAccount()), account);
    QCOMPARE(another.account(), account);
    QCOMPARE(_server.requests().size(), 1);
}

void TestAccountRepository::accountReadFailures_data() {
    // Each row gives the stored account id, the HTTP status and body of the answer, and the full
    // failure text. Every failure here carries the same outer prefix.
    QTest::addColumn<QString>("storedAccountId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    const QString prefix = QStringLiteral("Exception: Unkown error: ");
    QByteArray nullAddress = fixture("users", "account.json");
    // Replacing the fixture's `"Unit 4"` with `null` makes `billingAddress2` null, which the
    // account reader rejects.
    nullAddress.replace(R"("Unit 4")", "null");
    QTest::newRow("billingAddress2 null")
        << "5" << 200 << nullAddress << prefix + "FormatException: Failed to load account model";
    QTest::newRow("a 2xx other than 200")
        << "5" << 204 << QByteArray() << prefix + "HttpException: Get account failed with HTTP code 204";
    QTest::newRow("401") << "5" << 401 << QByteArray()
                         << prefix + "HTTP request failed [bad response]\n"
                                     "Error: Authentication failed (401). Please log in again.";
    QTest::newRow("not JSON") << "5" << 200 << QByteArray("<html>")
                              << prefix + "FormatException: The answer is not JSON";
    QTest::newRow("stored account id not decimal")
        << "5?token=x" << 200 << fixture("users", "account.json")
        << prefix + "FormatException: The stored account id is not a decimal integer";
}

void TestAccountRepository::accountReadFailures() {
    QFETCH(QString, storedAccountId);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    storeIds(storedAccountId);
    _server.setAnswer("GET", QStringLiteral("accounts/5"), answer(status, body));

    AccountRepository repository;
    QCOMPARE(failureOf(repository.getAccount()), failure);
    QVERIFY(!bvxdata::currentAccount);
    QVERIFY(!repository.account());
    // A stored id that is not a plain decimal must fail before any request is sent.
    if (storedAccountId != QLatin1String("5"))
        QVERIFY(_server.requests().isEmpty());
}

void TestAccountRepository::rolesAreUniqueByName() {
    storeIds(QStringLiteral("5"), QStringLiteral("7"));
    _server.setAnswer("GET", QStringLiteral("accounts/5/roles"),
                      answer(200, fixture("users", "roles_with_duplicate_names.json")));
    _server.setAnswer("GET", QStringLiteral("users/roles/7/5"),
                      answer(200, R"([{"id": 3, "name": "B", "count": 1}, {"id": 5, "name": "B", "count": 7},
                                      {"id": 1, "name": "A", "count": 3}])"));
    // Keeps the list object in place before the call. The later checks show `getRoles` installs a
    // new list rather than filling this one, which stays empty.
    const bvxdata::SharedList<BrenvoxRoleModel> keptAccountRoles = bvxdata::bvxAccountRoles;

    AccountRepository repository;
    const bvxdata::SharedList<BrenvoxRoleModel> roles = awaitTask(repository.getRoles());

    // The account roles first, then the user's, user id before account id.
    QCOMPARE(_server.requests().size(), 2);
    QCOMPARE(_server.requests().at(0).path, QStringLiteral("accounts/5/roles"));
    QCOMPARE(_server.requests().at(1).path, QStringLiteral("users/roles/7/5"));
    // The first of each name wins; names differing in case are different.
    QCOMPARE(namesOf(roles), (QStringList{"1 A", "3 B", "4 a"}));
    QCOMPARE(bvxdata::bvxAccountRoles, roles);
    QVERIFY(keptAccountRoles != roles && keptAccountRoles->empty());
    // The user answer `3 B, 5 B, 1 A` becomes `3 B, 1 A`: duplicate names are dropped here too,
    // and the answer order is kept.
    QCOMPARE(namesOf(bvxdata::bvxUserRoles), (QStringList{"3 B", "1 A"}));
}

void TestAccountRepository::roleReadFailures_data() {
    // The same status and body are served on both role routes, so the account roles and user roles
    // meet the same failure.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    const QString prefix = QStringLiteral("Exception: Unkown error: ");
    QTest::newRow("a role without count")
        << 200 << QByteArray(R"([{"id": 1, "name": "A", "count": 1}, {"id": 2, "name": "B"}])")
        << prefix + "FormatException: Failed to load brenvox role model";
    QTest::newRow("not a list") << 200 << QByteArray(R"({"id": 1})")
                                << prefix + "FormatException: roles: expected a list, found an object";
    QTest::newRow("a 2xx other than 200")
        << 202 << QByteArray("[]") << prefix + "HttpException: Get account failed with HTTP code 202";
}

void TestAccountRepository::roleReadFailures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    storeIds(QStringLiteral("5"));
    _server.setAnswer("GET", QStringLiteral("accounts/5/roles"), answer(status, body));
    _server.setAnswer("GET", QStringLiteral("users/roles/7/5"), answer(status, body));
    const bvxdata::SharedList<BrenvoxRoleModel> before = bvxdata::bvxAccountRoles;

    AccountRepository repository;
    // A failed `getRoles` leaves `bvxAccountRoles` as the same list object. The total of two
    // requests shows it stops after the account roles and never asks for user roles.
    QCOMPARE(failureOf(repository.getRoles()), failure);
    QCOMPARE(bvxdata::bvxAccountRoles, before);
    QCOMPARE(failureOf(repository.getUserRoles()), failure);
    QCOMPARE(_server.requests().size(), 2);
}

void TestAccountRepository::userRoleFailureAfterTheAccountRoles() {
    // `"7/../1"` is not a decimal user id, so the user roles fail before any request. That is why
    // only the account roles request is recorded.
    storeIds(QStringLiteral("5"), QStringLiteral("7/../1"));
    _server.setAnswer("GET", QStringLiteral("accounts/5/roles"),
                      answer(200, fixture("users", "roles_with_duplicate_names.json")));
    const bvxdata::SharedList<BrenvoxRoleModel> userRolesBefore = bvxdata::bvxUserRoles;

    AccountRepository repository;
    // The user roles' own failure, with their own wrapping; the account roles are already in place.
    QCOMPARE(failureOf(repository.getRoles()),
             QStringLiteral(
                 "Exception: Unkown error: FormatException: The stored user id is not a decimal integer"));
    QCOMPARE(namesOf(bvxdata::bvxAccountRoles), (QStringList{"1 A", "3 B", "4 a"}));
    QCOMPARE(bvxdata::bvxUserRoles, userRolesBefore);
    QCOMPARE(_server.requests().size(), 1);
}

void TestAccountRepository::roleForPermission_data() {
    // Each row gives a permission key, whether an account is loaded, and the name of the expected
    // role, or an empty name when none should be found.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QString>("name"); // empty: none
    QTest::newRow("alertContact") << "alertContact" << true << "Alert Contacts";
    QTest::newRow("location") << "location" << true << "Locations";
    QTest::newRow("hmi") << "hmi" << true << "HMI";
    QTest::newRow("addUser missing from the account roles") << "addUser" << true << QString();
    QTest::newRow("a permission key is no role key") << "createHmi" << true << QString();
    QTest::newRow("hmiEdit is no role key") << "hmiEdit" << true << QString();
    QTest::newRow("no account loaded") << "location" << false << QString();
}

void TestAccountRepository::roleForPermission() {
    QFETCH(QString, key);
    QFETCH(bool, withAccount);
    QFETCH(QString, name);
    // The account holds role ids 11 to 14, and the list has no role 11, so `addUser` finds
    // nothing. Two roles share id 13, and the expected result for `location` is the first,
    // "Locations".
    if (withAccount)
        bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{5, 11, 12, 13, 14});
    *bvxdata::bvxAccountRoles = {role(12, QStringLiteral("Alert Contacts")),
                                 role(13, QStringLiteral("Locations")), role(14, QStringLiteral("HMI")),
                                 role(13, QStringLiteral("Second Locations"))};

    AccountRepository repository;
    const std::shared_ptr<BrenvoxRoleModel> found = awaitTask(repository.getRoleForPermission(key));
    QCOMPARE(found ? found->name : QString(), name);
    // The role is resolved from the loaded account and roles alone, with no request.
    QVERIFY(_server.requests().isEmpty());
}

void TestAccountRepository::demoAccount() {
    // Uses a separate server loaded with the demo users, and points the client at it; `cleanup`
    // then resets the client after this test.
    StandinServer demoServer;
    QVERIFY(demoServer.listenOnLoopback() != 0);
    demo::installUsers(demoServer);
    BrenvoxApiClient::initializeForTests(demoServer.apiBaseUrl());
    storeIds(QString::number(demo::accountId), QString::number(demo::operatorUserId));

    AccountRepository repository;
    const std::shared_ptr<AccountModel> account = awaitTask(repository.getAccount());
    QCOMPARE(account->id, demo::accountId);
    const bvxdata::SharedList<BrenvoxRoleModel> roles = awaitTask(repository.getRoles());
    QCOMPARE(roles->size(), size_t(9)); // the second "Locations" is dropped
    // After `getRoles`, permission lookups resolve against the demo account's role ids.
    QCOMPARE(awaitTask(repository.getRoleForPermission(QStringLiteral("addUser")))->name,
             QStringLiteral("Add User"));
    QCOMPARE(awaitTask(repository.getRoleForPermission(QStringLiteral("hmi")))->name, QStringLiteral("HMI"));
    // The operator holds the HMI and location roles but may not add users.
    QStringList held = namesOf(bvxdata::bvxUserRoles);
    QVERIFY(held.contains(QStringLiteral("4 HMI")) && held.contains(QStringLiteral("3 Locations")));
    QVERIFY(!held.contains(QStringLiteral("1 Add User")));
}

QTEST_GUILESS_MAIN(TestAccountRepository)
#include "test_account_repository.moc"
