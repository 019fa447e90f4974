/*
 * Tests runGuarded, which decides whether an action may go ahead from the global current account,
 * the current HMI and the user and account role lists. When it refuses, it asks a dialog host to
 * show a name. Each row sets those globals, can destroy the asker before the call, then checks the
 * boolean result and the names the scripted host was asked to show.
 */
#include "bvxdata/bvxdata.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/hmi_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/guarded_action.h"
#include "data/repository/user_repository.h"

#include <QtTest>

#include "support/await_task.h"

namespace {

std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

} // namespace

class TestGuardedAction : public QObject {
    Q_OBJECT

private slots:
    void init();
    void guardedAction_data();
    void guardedAction();
};

void TestGuardedAction::init() {
    // Clears the globals, so a row without an account really has none.
    bvxdata::clearAll();
}

void TestGuardedAction::guardedAction_data() {
    QTest::addColumn<QString>("permissionKey");
    QTest::addColumn<bool>("nameIsRoleKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<bool>("askerGone");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("dialogs");
    // The user holds 12 (alert contacts) and 22 (HMI edit); the account roles lack 11 (add user).
    QTest::newRow("allowed") << "alertContact" << true << "alertContact" << true << false << true
                             << QStringList();
    QTest::newRow("allowed by a fixed-name caller")
        << "hmiEdit" << false << "HMI Edit" << true << false << true << QStringList();
    // The user lacks role 13, which the account has, so the account role's name "Locations" is
    // shown.
    QTest::newRow("refused, the role named")
        << "location" << true << "location" << true << false << false << QStringList{"Locations"};
    QTest::newRow("refused, the account lacks the role")
        << "addUser" << true << "addUser" << true << false << false << QStringList{"error"};
    QTest::newRow("refused without an account")
        << "createHmi" << true << "hmi" << false << false << false << QStringList{"error"};
    QTest::newRow("refused, a fixed name")
        << "hmiModify" << false << "HMI Modify" << true << false << false << QStringList{"HMI Modify"};
    // With the asker gone, a refusal shows no dialog.
    QTest::newRow("refused after the asker went away")
        << "location" << true << "location" << true << true << false << QStringList();
    QTest::newRow("allowed though the asker went away")
        << "alertContact" << true << "alertContact" << true << true << true << QStringList();
}

void TestGuardedAction::guardedAction() {
    QFETCH(QString, permissionKey);
    QFETCH(bool, nameIsRoleKey);
    QFETCH(QString, name);
    QFETCH(bool, withAccount);
    QFETCH(bool, askerGone);
    QFETCH(bool, allowed);
    QFETCH(QStringList, dialogs);
    if (withAccount)
        bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{5, 11, 12, 13, 14});
    auto hmi = std::make_shared<HmiModel>();
    // The user holds the edit role 22 but not the modify role 21.
    hmi->modifyRoleId = 21;
    hmi->editRoleId = 22;
    bvxdata::currentHmi = hmi;
    *bvxdata::bvxUserRoles = {role(12, QStringLiteral("Alert Contacts")),
                              role(22, QStringLiteral("HMI Edit"))};
    *bvxdata::bvxAccountRoles = {role(12, QStringLiteral("Alert Contacts")),
                                 role(13, QStringLiteral("Locations")), role(14, QStringLiteral("HMI")),
                                 role(22, QStringLiteral("HMI Edit"))};

    auto asker = std::make_unique<QObject>();
    // QPointer turns null once the asker is destroyed, which is how runGuarded sees that the asker
    // is gone.
    const QPointer<QObject> askerPointer(asker.get());
    if (askerGone)
        asker.reset();
    // The scripted dialog host: it only notes what it was asked to show.
    QStringList shown;
    const PermissionDeniedDialog dialogHost = [&shown](QString roleName) -> QCoro::Task<> {
        shown.append(roleName);
        co_return;
    };

    UserRepository users;
    AccountRepository accounts;
    // A role-key refusal shows the matching role's name, such as "Locations", while a fixed one
    // shows its text as given.
    const RefusalName refusal = nameIsRoleKey ? RefusalName::roleKey(name) : RefusalName::fixed(name);
    QCOMPARE(awaitTask(runGuarded(askerPointer, permissionKey, refusal, users, accounts, dialogHost)),
             allowed);
    QCOMPARE(shown, dialogs);
}

QTEST_GUILESS_MAIN(TestGuardedAction)
#include "test_guarded_action.moc"
