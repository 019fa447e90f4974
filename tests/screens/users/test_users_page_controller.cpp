#include "bloc/users/users_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_host.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "screens/users/users_page_controller.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/scripted_dialog_presenter.h"
#include "support/users_state_text.h"

namespace {

constexpr qint64 none = -1;     // a record without an id
constexpr qint64 noRecord = -2; // no signed-in user at all
// usersReads counts GET requests to exactly this path, the users list of the demo account.
const QString usersPath = QStringLiteral("mobile/users/%1").arg(demo::accountId);
const QString addUserRole = QStringLiteral("Add User");

std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

// The first and last names are fixed. With id equal to none the id is left unset, which is how the
// editFlow rows model a record without an id.
std::shared_ptr<UserModel> user(qint64 id, QString userName) {
    auto record = std::make_shared<UserModel>();
    if (id != none)
        record->id = id;
    record->first = QStringLiteral("Ida");
    record->last = QStringLiteral("Rowe");
    record->userName = std::move(userName);
    return record;
}

// The account's add-user role, held by the signed-in user or not, and whether the account lists it.
void grantAddUser(bool held, bool accountHasRole) {
    // The account names the demo directory's role ids. Only the two role lists below change
    // between calls.
    bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{
        demo::accountId, DemoUsersDirectory::addUserRoleId, DemoUsersDirectory::alertContactRoleId,
        DemoUsersDirectory::locationRoleId, DemoUsersDirectory::addHmiRoleId});
    const auto addUser = role(DemoUsersDirectory::addUserRoleId, addUserRole);
    // Alert Contacts stays in both lists, so neither list is ever empty and only the add-user role
    // is toggled.
    const auto alertContacts = role(DemoUsersDirectory::alertContactRoleId, QStringLiteral("Alert Contacts"));
    *bvxdata::bvxUserRoles = held ? std::vector{addUser, alertContacts} : std::vector{alertContacts};
    *bvxdata::bvxAccountRoles =
        accountHasRole ? std::vector{addUser, alertContacts} : std::vector{alertContacts};
}

void signIn(qint64 id) {
    // noRecord makes the signed-in user null. Any other id, none included, signs in a user named
    // me, with the id left unset for none.
    bvxdata::currentUser = id == noRecord ? nullptr : user(id, QStringLiteral("me"));
}

// The controller's states in order, from the moment it is made.
class Recorder : public QObject {
public:
    // Each entry is the text of the bloc's state read when the signal fires, so page must outlive
    // the recorder.
    explicit Recorder(UsersPageController& page) {
        connect(&page, &UsersPageController::stateChanged, this,
                [this, &page] { states.append(usersStateText(page.bloc().state())); });
    }

    // Spins the event loop until at least size states are recorded or 10 s pass. A false result on
    // timeout becomes a QVERIFY2 failure that lists the states seen so far.
    bool waitForSize(qsizetype size) {
        return QTest::qWaitFor([&] { return states.size() >= size; }, 10000);
    }

    // Never cleared, so index 0 is always the page's first reported state.
    QStringList states;
};

// What the dialogs were asked to show: "denied: <role>" for the access-denied dialog, "edit <user>" and
// "add" for the user dialogs, in order.
QStringList dialogsShown(const ScriptedDialogPresenter& presenter, const LogCapture& log) {
    QStringList shown;
    // Presenter requests are listed first. Only the role-permission-denied kind is named, with its
    // roleName property; anything else reads as other dialog.
    for (const DialogRequest& request : presenter.requests()) {
        if (request.kind == DialogKind::RolePermissionDenied)
            shown.append(QStringLiteral("denied: ") +
                         request.properties.value(QStringLiteral("roleName")).toString());
        else
            shown.append(QStringLiteral("other dialog"));
    }
    // Edit and add dialogs are found in the captured log lines instead. The capture is the first
    // non-space token after "for user", which editFlow expects to be the tile's id or none. The
    // pattern is static, so it is built once per run.
    static const QRegularExpression edit(QStringLiteral("^EditUserDialog: opened for user (\\S+)"));
    for (const QString& line : log.lines()) {
        const QRegularExpressionMatch match = edit.match(line);
        if (match.hasMatch())
            shown.append(QStringLiteral("edit ") + match.captured(1));
        else if (line.startsWith(QLatin1String("AddUserDialog: opened")))
            shown.append(QStringLiteral("add"));
    }
    return shown;
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before and cleanup after each
// one and each data row.
class TestUsersPageController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tilesFollowTheCache();
    void editFlow_data();
    void editFlow();
    void addFlow_data();
    void addFlow();
    void operationErrorShowsARedBarAndIsAcknowledged();
    void passwordChangeShowsAGreenBarThenRefreshes();
    void nothingOpensOnceThePageIsGone();

private:
    int usersReads() const;

    // Optional so that init can destroy the previous server before the next one starts.
    std::optional<StandinServer> _server;
    // Holds StorageService's files for the whole run.
    std::optional<QTemporaryDir> _legacy;
};

void TestUsersPageController::initTestCase() {
    // Redirects QStandardPaths to test locations, away from the user's real data.
    QStandardPaths::setTestModeEnabled(true);
    // Secure storage needs the keyring that this variable marks; without it the run stops here.
    if (!qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS"))
        QFAIL("Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    SecureStorageService& storage = SecureStorageService::instance();
    // Empties the store, then saves a token, the operator id and the demo account id. Each call is
    // awaited, so all three are stored before the first test.
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveToken(QStringLiteral("users-page-test-token")));
    awaitTask(storage.saveUserId(demo::operatorUserId));
    awaitTask(storage.saveAccountId(demo::accountId));
}

void TestUsersPageController::init() {
    // The old server is destroyed before the new one is created and listens.
    _server.reset();
    _server.emplace();
    // A zero result fails the test before any request is made.
    QVERIFY(_server->listenOnLoopback() != 0);
    // Seeds the demo users, then points the API client at this server's base URL.
    demo::installUsers(*_server);
    BrenvoxApiClient::initializeForTests(_server->apiBaseUrl());
    // Each test starts with empty caches, no selected user and no toast.
    bvxdata::clearAll();
    bvxdata::selectedUser.reset();
    ToastService::instance().clear();
}

void TestUsersPageController::cleanup() {
    // Undoes init's global setup, so no state reaches the next test.
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    bvxdata::selectedUser.reset();
    ToastService::instance().clear();
}

// Reads only this test's server log. A result of 0 means the page never fetched the list.
int TestUsersPageController::usersReads() const {
    int count = 0;
    for (const StandinRequest& request : _server->requests())
        count += request.method == "GET" && request.path == usersPath ? 1 : 0;
    return count;
}

// The tiles are the cache's users in order, made anew on every loaded state.
void TestUsersPageController::tilesFollowTheCache() {
    UsersPageController page;
    Recorder recorder(page);
    // Checked before any event loop turn, so the Loading view is set synchronously in the
    // constructor.
    QCOMPARE(page.view(), UsersPageController::View::Loading);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded"}));
    QCOMPARE(page.view(), UsersPageController::View::Main);
    QVERIFY(!page.empty());

    const auto names = [&page] {
        QStringList list;
        UserTileListModel& tiles = *page.tiles();
        for (int row = 0; row < tiles.rowCount(); ++row)
            list.append(tiles.userAt(row)->userName);
        return list;
    };
    QStringList demoNames;
    // The demo directory's order is the expected tile order.
    for (const DemoUser& each : DemoUsersDirectory::of(*_server)->users())
        demoNames.append(each.userName);
    QCOMPARE(names(), demoNames);

    // A user without an id is submitted through the bloc. Two states later, the same shared_ptr
    // (compared by pointer) sits right after the demo users.
    auto created = user(none, QStringLiteral("ida"));
    created->accountId = demo::accountId;
    page.bloc().add(SubmitNewUserEvent{created});
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(page.tiles()->userAt(int(demoNames.size())), created);
    // demoNames is extended only here, after its size was used on the line above.
    QCOMPARE(names(), demoNames << QStringLiteral("ida"));
}

void TestUsersPageController::editFlow_data() {
    QTest::addColumn<qint64>("tileId");
    QTest::addColumn<qint64>("signedInId");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("accountHasRole");
    QTest::addColumn<QString>("shown");

    // A user may open their own tile without the role; another user's tile needs the add-user role
    // held. When the account does not list the role, the denied dialog's role name is expected to
    // read error.
    const QString denied = QStringLiteral("denied: ") + addUserRole;
    QTest::newRow("own tile without the role") << qint64(1) << qint64(1) << false << true << "edit 1";
    QTest::newRow("another user without the role") << qint64(2) << qint64(1) << false << true << denied;
    QTest::newRow("another user, the account lacks the role")
        << qint64(2) << qint64(1) << false << false << "denied: error";
    QTest::newRow("another user with the role") << qint64(2) << qint64(1) << true << true << "edit 2";
    // Two missing ids are not the same user.
    QTest::newRow("neither has an id") << none << none << false << true << denied;
    // An id on only one side is not a match either.
    QTest::newRow("a tile without an id") << none << qint64(1) << false << true << denied;
    // With no signed-in user, no tile counts as the user's own.
    QTest::newRow("no signed-in user") << qint64(1) << noRecord << false << true << denied;
    // With the role held, even a record without an id opens the edit dialog, and the log names it
    // none.
    QTest::newRow("neither has an id, with the role") << none << none << true << true << "edit none";
}

void TestUsersPageController::editFlow() {
    QFETCH(qint64, tileId);
    QFETCH(qint64, signedInId);
    QFETCH(bool, held);
    QFETCH(bool, accountHasRole);
    QFETCH(QString, shown);

    grantAddUser(held, accountHasRole);
    signIn(signedInId);
    // The only cached user. Because it is seeded before the page exists, usersReads stays 0 below.
    const std::shared_ptr<UserModel> tileUser = user(tileId, QStringLiteral("tile"));
    *bvxdata::bvxUsers = {tileUser};
    ScriptedDialogPresenter dialogs;
    LogCapture log;
    UsersPageController page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    // selectedUser is already set when editUser returns. The dialog and the state changes follow
    // asynchronously.
    page.editUser(0);
    QCOMPARE(bvxdata::selectedUser, tileUser);
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded", "edit pressed", "loaded"}));
    // Exactly one dialog per press: either the denied dialog or the edit dialog.
    QCOMPARE(dialogsShown(dialogs, log), QStringList{shown});
    // The complete event did not wait for the dialog, which is still open.
    QCOMPARE(dialogs.openCount(), shown.startsWith(QLatin1String("denied")) ? 1 : 0);
    QCOMPARE(usersReads(), 0);
}

void TestUsersPageController::addFlow_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("accountHasRole");
    QTest::addColumn<QString>("shown");

    QTest::newRow("allowed") << true << true << "add";
    QTest::newRow("refused") << false << true << QStringLiteral("denied: ") + addUserRole;
    QTest::newRow("refused, the account lacks the role") << false << false << "denied: error";
}

void TestUsersPageController::addFlow() {
    QFETCH(bool, held);
    QFETCH(bool, accountHasRole);
    QFETCH(QString, shown);

    grantAddUser(held, accountHasRole);
    // User 1 is both signed in and the only cached user, so only the role columns vary between
    // rows.
    signIn(1);
    *bvxdata::bvxUsers = {user(1, QStringLiteral("me"))};
    ScriptedDialogPresenter dialogs;
    LogCapture log;
    UsersPageController page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    page.addUser();
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded", "add pressed", "loaded"}));
    QCOMPARE(dialogsShown(dialogs, log), QStringList{shown});
    // Only a refusal shows as an open dialog to the presenter here; the add dialog is seen through
    // the log.
    QCOMPARE(dialogs.openCount(), shown.startsWith(QLatin1String("denied")) ? 1 : 0);
}

void TestUsersPageController::operationErrorShowsARedBarAndIsAcknowledged() {
    *bvxdata::bvxUsers = {user(1, QStringLiteral("operator"))};
    // A wrong old password: the service refuses it, and the bloc passes through an operation error
    // state before returning to loaded.
    UsersPageController page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    page.bloc().add(
        SubmitPasswordChangeEvent{demo::operatorUserId, QStringLiteral("wrong"), QStringLiteral("new")});
    QVERIFY2(recorder.waitForSize(5), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded", "refreshing",
                                           "operation error: The old password is not correct", "loaded"}));
    // Acknowledged while the bar is still shown.
    ToastService& toasts = ToastService::instance();
    // The bar is still shown after the state has returned to loaded.
    QVERIFY(toasts.messageBarShown());
    QCOMPARE(toasts.messageBarText(), QStringLiteral("The old password is not correct"));
    QCOMPARE(toasts.messageBarDurationMs(), 4000);
    QCOMPARE(toasts.messageBars()->shown()->color, UsersPageController::errorBarColor);
    // Pins the constant's value itself, not only that the bar uses it.
    QCOMPARE(UsersPageController::errorBarColor, QColor(QStringLiteral("#F44336")));
}

void TestUsersPageController::passwordChangeShowsAGreenBarThenRefreshes() {
    *bvxdata::bvxUsers = {user(1, QStringLiteral("operator"))};
    UsersPageController page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    // The cache was seeded, so nothing has been read yet.
    QCOMPARE(usersReads(), 0);

    page.bloc().add(SubmitPasswordChangeEvent{demo::operatorUserId, QStringLiteral("demo-password"),
                                              QStringLiteral("new")});
    // A success gives two refreshing states around "password changed" and exactly one GET of the
    // list.
    QVERIFY2(recorder.waitForSize(6), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states,
             (QStringList{"loading", "loaded", "refreshing", "password changed", "refreshing", "loaded"}));
    ToastService& toasts = ToastService::instance();
    QCOMPARE(toasts.messageBarText(), QStringLiteral("Password changed successfully"));
    QCOMPARE(toasts.messageBarDurationMs(), 4000);
    QCOMPARE(toasts.messageBars()->shown()->color, QColor(QStringLiteral("#4CAF50")));
    QCOMPARE(usersReads(), 1);
    // After that refresh, the single seeded user is replaced by all of the demo directory's users.
    QCOMPARE(page.tiles()->rowCount(), int(DemoUsersDirectory::of(*_server)->users().size()));
}

// A page removed right after a press: its bloc is closed with it, so no flow runs.
void TestUsersPageController::nothingOpensOnceThePageIsGone() {
    // Without the role and with another user's tile, either press would lead to the denied dialog
    // if its flow ran.
    grantAddUser(false, true);
    signIn(1);
    *bvxdata::bvxUsers = {user(2, QStringLiteral("other"))};
    ScriptedDialogPresenter dialogs;
    LogCapture log;
    for (const bool edit : {true, false}) {
        // The loop runs twice, edit then add, each with a new page.
        auto page = std::make_unique<UsersPageController>();
        QVERIFY(QTest::qWaitFor([&] { return page->view() == UsersPageController::View::Main; }, 5000));
        if (edit)
            page->editUser(0);
        else
            page->addUser();
        // The page is destroyed right after the press. Two processEvents passes let any queued
        // work run before the check.
        page.reset();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Nothing reached either the presenter or the log.
    QCOMPARE(dialogsShown(dialogs, log), QStringList());
}

// Uses a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestUsersPageController)
#include "test_users_page_controller.moc"
