/*
 * Tests runGuarded, which decides from the roles in the global bvxdata store whether an action
 * under a permission key may go ahead. When the action is refused, it shows a denial dialog that
 * names the role. init fills the store so that one role is held by the user and another exists
 * only on the account. Each row then varies the key and whether the asking QObject was already
 * destroyed. The dialog is replaced by a lambda that records role names, so each row compares
 * which names would have been shown.
 */
#include "bvxdata/bvxdata.h"
#include "core/ui/guarded_action.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"

#include <QtTest>

#include "support/await_task.h"

namespace {

// Builds a shared role record with the given id and name, in the form the store's lists hold.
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
    // The store is global, so it is cleared first to keep one row's data from leaking into the
    // next.
    bvxdata::clearAll();
    // Alert contacts (12) are held; locations (13) are not.
    bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{5, 11, 12, 13, 14});
    *bvxdata::bvxUserRoles = {role(12, QStringLiteral("Alert Contacts"))};
    *bvxdata::bvxAccountRoles = {role(12, QStringLiteral("Alert Contacts")),
                                 role(13, QStringLiteral("Locations"))};
}

void TestGuardedAction::guardedAction_data() {
    QTest::addColumn<QString>("permissionKey");
    QTest::addColumn<QString>("roleKey");
    QTest::addColumn<bool>("askerGone");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("allowed") << "alertContact"
                             << "alertContact" << false << true << QStringList();
    QTest::newRow("refused, the role named") << "location"
                                             << "location" << false << false << QStringList{"Locations"};
    // With the asker gone, a refusal shows no dialog but the result is still false.
    QTest::newRow("refused after the asker went away") << "location"
                                                       << "location" << true << false << QStringList();
    QTest::newRow("allowed though the asker went away") << "alertContact"
                                                        << "alertContact" << true << true << QStringList();
}

void TestGuardedAction::guardedAction() {
    QFETCH(QString, permissionKey);
    QFETCH(QString, roleKey);
    QFETCH(bool, askerGone);
    QFETCH(bool, allowed);
    QFETCH(QStringList, dialogs);
    auto asker = std::make_unique<QObject>();
    const QPointer<QObject> askerPointer(asker.get());
    // The object is destroyed before the call, so only the now-null QPointer reaches runGuarded.
    if (askerGone)
        asker.reset();
    // Notes what it was asked to show instead of showing it.
    QStringList shown;
    const PermissionDeniedDialog showDenied = [&shown](QString roleName) -> QCoro::Task<> {
        shown.append(roleName);
        co_return;
    };

    UserRepository users;
    AccountRepository accounts;
    // In each row the permission key and the refusal role key are the same; RefusalName::roleKey
    // selects how the refused role is named in the dialog.
    QCOMPARE(awaitTask(runGuarded(askerPointer, permissionKey, RefusalName::roleKey(roleKey), users, accounts,
                                  showDenied)),
             allowed);
    QCOMPARE(shown, dialogs);
}

QTEST_GUILESS_MAIN(TestGuardedAction)
#include "test_guarded_action.moc"
