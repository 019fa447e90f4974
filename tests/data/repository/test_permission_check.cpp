/*
 * Checks refusedRoleName, which decides whether the signed-in user may use a permission and, when
 * not, which role name to show. Each row loads the account and its roles through AccountRepository
 * the way the home page does, and may set an open HMI carrying role ids 21 and 22. It then asks
 * the check and compares the answer: no value when the permission is held, otherwise a name or the
 * text error. The server's request count is taken before the check and compared after it, so the
 * check has to work from the records already loaded.
 */
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/hmi_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/permission_check.h"
#include "data/repository/user_repository.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/fixtures.h"
#include "support/standin_answers.h"

// The expected result is an optional text, and QFETCH needs a registered metatype for it.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestPermissionCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedRoleName_data();
    void refusedRoleName();

private:
    StandinServer _server;
};

void TestPermissionCheck::initTestCase() {
    // When useTestKeyring() says no, the case returns before the server starts listening.
    if (!useTestKeyring())
        return;
    QVERIFY(_server.listenOnLoopback() != 0);
}

void TestPermissionCheck::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    // One server serves every row, so the routes and request log from the previous row are dropped
    // here.
    _server.clearRoutes();
    _server.clearRequests();
    bvxdata::clearAll();
    // Account 5 and user 7 are the ids that appear in the routes accounts/5 and users/roles/7/5
    // below.
    awaitTask(SecureStorageService::instance().saveAccountId(5));
    awaitTask(SecureStorageService::instance().saveUserId(7));
}

void TestPermissionCheck::cleanup() {
    BrenvoxApiClient::resetForTests();
    awaitTask(SecureStorageService::instance().deleteAll());
}

void TestPermissionCheck::refusedRoleName_data() {
    QTest::addColumn<QString>("permissionKey");
    QTest::addColumn<bool>("nameIsRoleKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<bool>("withHmi");
    QTest::addColumn<std::optional<QString>>("refused");
    // A disengaged optional is the answer for a permission the user holds.
    const std::optional<QString> held;
    // The account grants 11 (add user), 12 (alert contacts), 13 (locations) and 14 (HMI); the HMI 21
    // (modify) and 22 (edit). The user holds 12 and 22; the account roles lack 11.
    QTest::newRow("held") << "alertContact" << true << "alertContact" << true << true << held;
    QTest::newRow("held, a fixed name") << "hmiEdit" << false << "HMI Edit" << true << true << held;
    // location maps to account role 13, which the user does not hold. The refusal names it by its
    // entry in the account's role list, Locations.
    QTest::newRow("refused, the account role named")
        << "location" << true << "location" << true << true << std::optional<QString>("Locations");
    // Role 11 is granted by the account but absent from its role list, so no name can be found and
    // the text error comes back.
    QTest::newRow("refused, the account lacks the role")
        << "addUser" << true << "addUser" << true << true << std::optional<QString>("error");
    // Without a loaded account no role id for creating an HMI is known, so the refusal is again
    // the text error.
    QTest::newRow("refused without an account")
        << "createHmi" << true << "hmi" << false << true << std::optional<QString>("error");
    // A fixed name is returned exactly as given: the HMI's modify role 21 is not among the user's
    // roles.
    QTest::newRow("refused, a fixed name")
        << "hmiModify" << false << "HMI Modify" << true << true << std::optional<QString>("HMI Modify");
    // Without an open HMI the edit role id is unknown, so even role 22, which the user holds, does
    // not grant the permission.
    QTest::newRow("refused without an open HMI")
        << "hmiEdit" << false << "HMI Edit" << true << false << std::optional<QString>("HMI Edit");
    // hmi names a role, not a permission. The check refuses it and names the account role HMI.
    QTest::newRow("a role key is no permission key")
        << "hmi" << true << "hmi" << true << true << std::optional<QString>("HMI");
}

void TestPermissionCheck::refusedRoleName() {
    QFETCH(QString, permissionKey);
    QFETCH(bool, nameIsRoleKey);
    QFETCH(QString, name);
    QFETCH(bool, withAccount);
    QFETCH(bool, withHmi);
    QFETCH(std::optional<QString>, refused);
    _server.setAnswer("GET", QStringLiteral("accounts/5"), answer(200, fixture("users", "account.json")));
    _server.setAnswer("GET", QStringLiteral("accounts/5/roles"),
                      answer(200, R"([{"id": 12, "name": "Alert Contacts", "count": 2},
                                      {"id": 13, "name": "Locations", "count": 1},
                                      {"id": 14, "name": "HMI", "count": 1},
                                      {"id": 22, "name": "HMI Edit", "count": 1}])"));
    _server.setAnswer("GET", QStringLiteral("users/roles/7/5"),
                      answer(200, R"([{"id": 12, "name": "Alert Contacts", "count": 2},
                                      {"id": 22, "name": "HMI Edit", "count": 1}])"));
    // The records as the home page loads them.
    AccountRepository accounts;
    // Rows without an account skip this read and leave the current account unset after init()
    // cleared it.
    if (withAccount)
        awaitTask(accounts.getAccount());
    awaitTask(accounts.getRoles());
    if (withHmi) {
        auto hmi = std::make_shared<HmiModel>();
        hmi->modifyRoleId = 21;
        hmi->editRoleId = 22;
        bvxdata::currentHmi = hmi;
    }
    // Requests made while loading are counted here, so any request made by the check itself would
    // raise the total.
    const qsizetype loadRequests = _server.requests().size();

    UserRepository users;
    // A role-key name is looked up among the loaded role names, as the Locations row shows. A
    // fixed name is used as it stands.
    const RefusalName refusal = nameIsRoleKey ? RefusalName::roleKey(name) : RefusalName::fixed(name);
    // The leading :: selects the free function instead of this test's slot of the same name.
    QCOMPARE(awaitTask(::refusedRoleName(permissionKey, refusal, users, accounts)), refused);
    // The check reads the loaded records only.
    QCOMPARE(_server.requests().size(), loadRequests);
}

QTEST_GUILESS_MAIN(TestPermissionCheck)
#include "test_permission_check.moc"
