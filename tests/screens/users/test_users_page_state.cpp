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
#include "dialogs/add_user_dialog_controller.h"
#include "dialogs/change_password_dialog_controller.h"
#include "dialogs/edit_user_dialog_controller.h"
#include "screens/users/users_page_state.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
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

// The first and last names are fixed. With id equal to none the id is left unset, which
// dialogsShown then prints as none.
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
    explicit Recorder(UsersPageState& page) {
        connect(&page, &UsersPageState::stateChanged, this,
                [this, &page] { states.append(usersStateText(page.bloc().state())); });
    }

    // Spins the event loop until at least size states are recorded or 10 s pass. A false result on
    // timeout becomes a QVERIFY2 failure that lists the states so far.
    bool waitForSize(qsizetype size) {
        return QTest::qWaitFor([&] { return states.size() >= size; }, 10000);
    }

    // Never cleared, so indices count from the page's first state. Later tests use mid() to skip
    // the states that come before their action.
    QStringList states;
};

// What the dialogs were asked to show: "denied: <role>" for the access-denied dialog, "edit <user id>"
// and "add" for the user dialogs, "password <user id>", in order.
QStringList dialogsShown(const ScriptedDialogPresenter& presenter) {
    QStringList shown;
    // An unset id prints as none, so two records without an id print the same.
    const auto idText = [](const std::shared_ptr<UserModel>& user) {
        return user->id ? QString::number(*user->id) : QStringLiteral("none");
    };
    // Each request is classified by its kind first. Otherwise its controller is cast to the edit
    // or change-password type. A null or other controller reads as other dialog.
    for (const DialogRequest& request : presenter.requests()) {
        if (request.kind == DialogKind::RolePermissionDenied)
            shown.append(QStringLiteral("denied: ") +
                         request.properties.value(QStringLiteral("roleName")).toString());
        else if (request.kind == DialogKind::AddUser)
            shown.append(QStringLiteral("add"));
        else if (const auto* edit = qobject_cast<EditUserDialogController*>(request.controller.data()))
            shown.append(QStringLiteral("edit ") + idText(edit->record()));
        else if (const auto* password =
                     qobject_cast<ChangePasswordDialogController*>(request.controller.data()))
            shown.append(QStringLiteral("password ") + QString::number(password->passwordChange().userId));
        else
            shown.append(QStringLiteral("other dialog"));
    }
    return shown;
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before and cleanup after each
// one and each data row.
class TestUsersPageState : public QObject {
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
    void addUserThroughThePage();
    void editUserThroughThePage();
    void changePasswordThroughThePage_data();
    void changePasswordThroughThePage();

private:
    int usersReads() const;
    // The session of the demo user of that name, as the service knows it; holding the add-user role
    // as the client believes it.
    qint64 signInAs(const QString& userName, bool mayAddUsers);
    // The row of the user's tile once the page shows the service's users.
    int rowOf(UsersPageState& page, qint64 id) const;
    // The body of the last request with that method and path.
    QString lastBody(const QByteArray& method, const QString& path) const;

    // Optional so that init can destroy the previous server before the next one starts.
    std::optional<StandinServer> _server;
    std::optional<QTemporaryDir> _legacy;
};

void TestUsersPageState::initTestCase() {
    // When useTestKeyring reports false, the storage setup below is skipped.
    if (!useTestKeyring())
        return;
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    SecureStorageService& storage = SecureStorageService::instance();
    // Empties the store, then saves a token, the operator id and the demo account id. Each call is
    // awaited, so all three are stored before the first test; signInAs later replaces the token.
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveToken(QStringLiteral("users-page-test-token")));
    awaitTask(storage.saveUserId(demo::operatorUserId));
    awaitTask(storage.saveAccountId(demo::accountId));
}

void TestUsersPageState::init() {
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

void TestUsersPageState::cleanup() {
    // Undoes init's global setup, so no cached user or bar reaches the next test.
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    bvxdata::selectedUser.reset();
    ToastService::instance().clear();
}

// Reads only this test's server log. A result of 0 means the page never fetched the list.
int TestUsersPageState::usersReads() const {
    int count = 0;
    for (const StandinRequest& request : _server->requests())
        count += request.method == "GET" && request.path == usersPath ? 1 : 0;
    return count;
}

// The tiles are the cache's users in order, made anew on every loaded state.
void TestUsersPageState::tilesFollowTheCache() {
    UsersPageState page;
    Recorder recorder(page);
    // Checked before any event loop turn, so the Loading view is set synchronously in the
    // constructor.
    QCOMPARE(page.view(), UsersPageState::View::Loading);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded"}));
    QCOMPARE(page.view(), UsersPageState::View::Main);
    QVERIFY(!page.empty());

    const auto names = [&page] {
        QStringList list;
        UserTileListModel& tiles = *page.tiles();
        for (int row = 0; row < tiles.rowCount(); ++row)
            list.append(tiles.userAt(row)->userName);
        return list;
    };
    QStringList demoNames;
    for (const DemoUser& each : DemoUsersDirectory::of(*_server)->users()) {
        // The directory holds users of other accounts too. Only the demo account's users, in
        // directory order, are expected as tiles.
        if (each.accountId == demo::accountId)
            demoNames.append(each.userName);
    }
    QCOMPARE(names(), demoNames);

    // A user without an id is submitted through the bloc. Two states later, the same shared_ptr
    // (compared by pointer) sits right after the account's users.
    auto created = user(none, QStringLiteral("ida"));
    created->accountId = demo::accountId;
    page.bloc().add(SubmitNewUserEvent{created});
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(page.tiles()->userAt(int(demoNames.size())), created);
    // demoNames is extended only here, after its size was used on the line above.
    QCOMPARE(names(), demoNames << QStringLiteral("ida"));
}

void TestUsersPageState::editFlow_data() {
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
    // With the role held, a tile without an id still opens the edit dialog, printed as edit none.
    QTest::newRow("neither has an id, with the role") << none << none << true << true << "edit none";
}

void TestUsersPageState::editFlow() {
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
    UsersPageState page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    // selectedUser is already set when editUser returns. The dialog and the state changes follow
    // asynchronously.
    page.editUser(0);
    QCOMPARE(bvxdata::selectedUser, tileUser);
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded", "edit pressed", "loaded"}));
    QCOMPARE(dialogsShown(dialogs), QStringList{shown});
    // The complete event did not wait for the dialog, which is still open.
    QCOMPARE(dialogs.openCount(), 1);
    QCOMPARE(usersReads(), 0);
}

void TestUsersPageState::addFlow_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("accountHasRole");
    QTest::addColumn<QString>("shown");

    QTest::newRow("allowed") << true << true << "add";
    QTest::newRow("refused") << false << true << QStringLiteral("denied: ") + addUserRole;
    QTest::newRow("refused, the account lacks the role") << false << false << "denied: error";
}

void TestUsersPageState::addFlow() {
    QFETCH(bool, held);
    QFETCH(bool, accountHasRole);
    QFETCH(QString, shown);

    grantAddUser(held, accountHasRole);
    // User 1 is both signed in and the only cached user, so only the role columns vary between
    // rows.
    signIn(1);
    *bvxdata::bvxUsers = {user(1, QStringLiteral("me"))};
    ScriptedDialogPresenter dialogs;
    UsersPageState page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    page.addUser();
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"loading", "loaded", "add pressed", "loaded"}));
    QCOMPARE(dialogsShown(dialogs), QStringList{shown});
    QCOMPARE(dialogs.openCount(), 1);
}

void TestUsersPageState::operationErrorShowsARedBarAndIsAcknowledged() {
    *bvxdata::bvxUsers = {user(1, QStringLiteral("operator"))};
    // A wrong old password: the service refuses it, and the bloc passes through an operation error
    // state before returning to loaded.
    UsersPageState page;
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
    QCOMPARE(toasts.messageBars()->shown()->color, ToastService::failureBarColor);
    // Pins the shared failure colour's value, not only that the bar uses it.
    QCOMPARE(ToastService::failureBarColor, QColor(QStringLiteral("#F44336")));
}

void TestUsersPageState::passwordChangeShowsAGreenBarThenRefreshes() {
    *bvxdata::bvxUsers = {user(1, QStringLiteral("operator"))};
    UsersPageState page;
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
    const QList<DemoUser>& demoUsers = DemoUsersDirectory::of(*_server)->users();
    // After that refresh the tiles are the demo account's users only, whatever the directory holds
    // for other accounts.
    QCOMPARE(page.tiles()->rowCount(),
             int(std::count_if(demoUsers.begin(), demoUsers.end(),
                               [](const DemoUser& each) { return each.accountId == demo::accountId; })));
}

// A page removed right after a press: its bloc is closed with it, so no flow runs.
void TestUsersPageState::nothingOpensOnceThePageIsGone() {
    // Without the role and with another user's tile, either press would lead to the denied dialog
    // if its flow ran.
    grantAddUser(false, true);
    signIn(1);
    *bvxdata::bvxUsers = {user(2, QStringLiteral("other"))};
    ScriptedDialogPresenter dialogs;
    for (const bool edit : {true, false}) {
        // The loop runs twice, edit then add, each with a new page.
        auto page = std::make_unique<UsersPageState>();
        QVERIFY(QTest::qWaitFor([&] { return page->view() == UsersPageState::View::Main; }, 5000));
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
    QCOMPARE(dialogsShown(dialogs), QStringList());
}

qint64 TestUsersPageState::signInAs(const QString& userName, bool mayAddUsers) {
    DemoUsersDirectory* directory = DemoUsersDirectory::of(*_server);
    const DemoUser* demoUser = directory->userNamed(userName);
    if (!demoUser)
        return none;
    // Stores the demo user's own token, so the server treats later requests as theirs. Role checks
    // on the server therefore follow that user, whatever grantAddUser tells the client.
    awaitTask(SecureStorageService::instance().saveToken(directory->tokenOf(*demoUser)));
    // The account always lists the role here; only whether the client believes it is held varies.
    grantAddUser(mayAddUsers, true);
    signIn(demoUser->id);
    return demoUser->id;
}

int TestUsersPageState::rowOf(UsersPageState& page, qint64 id) const {
    // Scans the rows in order and returns the first match, or -1 when no tile carries that id.
    for (int row = 0; row < page.tiles()->rowCount(); ++row) {
        if (page.tiles()->userAt(row)->id == id)
            return row;
    }
    return -1;
}

QString TestUsersPageState::lastBody(const QByteArray& method, const QString& path) const {
    QString body;
    // Every match overwrites the previous one, so the last one wins. With no match the result is
    // an empty string.
    for (const StandinRequest& request : _server->requests()) {
        if (request.method == method && request.path == path)
            body = QString::fromUtf8(request.body);
    }
    return body;
}

// Add: the dialog opened by the page posts the record, which the service gets in the writer's order and
// the page shows as a new tile.
void TestUsersPageState::addUserThroughThePage() {
    // The administrator has the role on the server as well as in the client, so the add flow
    // reaches the add dialog.
    signInAs(QStringLiteral("administrator"), true);
    ScriptedDialogPresenter dialogs;
    UsersPageState page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    const int before = page.tiles()->rowCount();

    page.addUser();
    // The dialog appears asynchronously after the press, so the test polls until the presenter has
    // exactly one request.
    QTRY_COMPARE(dialogs.requests().size(), 1);
    auto* dialog = qobject_cast<AddUserDialogController*>(dialogs.requests().first().controller.data());
    QVERIFY(dialog);
    // Surrounding spaces in the first name are expected to be trimmed in the body. Trailing spaces
    // in the password are expected to be kept.
    dialog->setFirstName(QStringLiteral(" Ida "));
    dialog->setLastName(QStringLiteral("Rowe"));
    dialog->setUserName(QStringLiteral("ida"));
    dialog->setEmail(QStringLiteral("ida@demo.example"));
    dialog->setPassword(QStringLiteral("ida pass "));
    // Rows are ticked out of order, 1 then 0, and the body below expects roles as [2,1].
    dialog->roles()->setTicked(1, true);
    dialog->roles()->setTicked(0, true);
    // Connected before save(), so the single saved emission is counted.
    QSignalSpy saved(dialog->progress(), &DialogSaveProgress::saved);
    dialog->save();
    // Four more states after the two from loading: the press, back to loaded, then a refresh.
    QVERIFY2(recorder.waitForSize(6), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(recorder.states.mid(2), (QStringList{"add pressed", "loaded", "refreshing", "loaded"}));
    // Compared as an exact string, so key order matters, and so do a null middle name, an empty
    // mobile phone and forcePasswordReset true.
    QCOMPARE(lastBody("POST", QStringLiteral("mobile/users")),
             QStringLiteral(R"({"accountId":%1,"first":"Ida","middle":null,"last":"Rowe","userName":"ida",)"
                            R"("email":"ida@demo.example","password":"ida pass ","mobilePhone":"",)"
                            R"("forcePasswordReset":true,"twoFactorEnabled":false,"roles":[2,1]})")
                 .arg(demo::accountId));
    QCOMPARE(page.tiles()->rowCount(), before + 1);
    QCOMPARE(page.tiles()->userAt(before)->userName, QStringLiteral("ida"));
    // The new tile carries an id, which the client did not set.
    QVERIFY(page.tiles()->userAt(before)->id);
    // A successful add raises no bar.
    QVERIFY(!ToastService::instance().messageBarShown());
    // The service can sign the new user in with the password as typed.
    QCOMPARE(DemoUsersDirectory::of(*_server)->userNamed(QStringLiteral("ida"))->password,
             QStringLiteral("ida pass "));
}

// Edit: an unchanged Save sends the user as the service listed it, without a password; a refused one
// leaves the service's message to the dialog, with no bar of the page.
void TestUsersPageState::editUserThroughThePage() {
    // The administrator holds the role on both sides, which is why canEditRoles is expected to be
    // true.
    signInAs(QStringLiteral("administrator"), true);
    const qint64 technician = DemoUsersDirectory::of(*_server)->userNamed(QStringLiteral("technician"))->id;
    ScriptedDialogPresenter dialogs;
    UsersPageState page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    page.editUser(rowOf(page, technician));
    QTRY_COMPARE(dialogs.requests().size(), 1);
    auto* dialog = qobject_cast<EditUserDialogController*>(dialogs.requests().first().controller.data());
    QVERIFY(dialog);
    QVERIFY(dialog->canEditRoles());
    // The leading and trailing spaces are expected to be trimmed in the PUT body.
    dialog->setMobilePhone(QStringLiteral(" +1 555 0199 "));
    dialog->save();
    QVERIFY2(recorder.waitForSize(6), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states.mid(2), (QStringList{"edit pressed", "loaded", "refreshing", "loaded"}));
    const QString path = QStringLiteral("mobile/users/%1").arg(technician);
    // The expected body has no password key, and it keeps the technician's other fields as the
    // server listed them, including middle name J. and role 3.
    QCOMPARE(
        lastBody("PUT", path),
        QStringLiteral(R"({"id":%1,"accountId":%2,"first":"Theo","middle":"J.","last":"Brandt",)"
                       R"("userName":"technician","email":"technician@demo.example",)"
                       R"("mobilePhone":"+1 555 0199","forcePasswordReset":true,"twoFactorEnabled":false,)"
                       R"("roles":[3]})")
            .arg(technician)
            .arg(demo::accountId));
    // The tile is rebuilt from the refreshed list and carries the new phone number.
    QCOMPARE(page.tiles()->userAt(rowOf(page, technician))->mobilePhone, QStringLiteral("+1 555 0199"));

    // A username another user has: the service says no.
    dialog->setUserName(QStringLiteral("operator"));
    dialog->save();
    QVERIFY2(recorder.waitForSize(8), qPrintable(recorder.states.join(" | ")));
    // A refusal still triggers a refresh, but no operation error state.
    QCOMPARE(recorder.states.mid(6), (QStringList{"refreshing", "loaded"}));
    // The service's message lands on the dialog's progress object, not on a page bar.
    QCOMPARE(dialog->progress()->failureText(), QStringLiteral("The user name is taken"));
    QVERIFY(!ToastService::instance().messageBarShown());
}

void TestUsersPageState::changePasswordThroughThePage_data() {
    QTest::addColumn<QString>("caller");
    QTest::addColumn<bool>("mayAddUsers");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("oldSent");
    QTest::addColumn<QString>("bar");

    // The bar text on success; any other text in the bar column marks a refusal row and is
    // expected as the dialog's failure text.
    const QString changed = UsersPageState::passwordChangedText;
    QTest::newRow("self") << "operator" << false << "operator"
                          << "demo-password"
                          << "demo-password" << changed;
    QTest::newRow("self, a wrong current password") << "operator" << false << "operator"
                                                    << "wrong"
                                                    << "wrong"
                                                    << "The old password is not correct";
    // Left empty, the current password is expected to go out as skipthis.
    QTest::newRow("an administrator for another user") << "administrator" << true << "technician"
                                                       << ""
                                                       << "skipthis" << changed;
    // The client believes the role; the service knows better.
    QTest::newRow("the placeholder from a caller without the role") << "operator" << true << "technician"
                                                                    << ""
                                                                    << "skipthis"
                                                                    << "The old password is not correct";
}

// The change-password dialog, opened from the edit dialog: the body sent, the page's bar after a success
// or the dialog's message after a refusal, and the new password in force on the service after a success.
void TestUsersPageState::changePasswordThroughThePage() {
    QFETCH(QString, caller);
    QFETCH(bool, mayAddUsers);
    QFETCH(QString, target);
    QFETCH(QString, current);
    QFETCH(QString, oldSent);
    QFETCH(QString, bar);

    // The caller's token is now in storage; the page is made after this, so its load runs as the
    // caller.
    signInAs(caller, mayAddUsers);
    DemoUser* targetUser = DemoUsersDirectory::of(*_server)->userNamed(target);
    // Captured first so a refusal can be shown to leave the stored password unchanged.
    const QString passwordBefore = targetUser->password;
    ScriptedDialogPresenter dialogs;
    UsersPageState page;
    Recorder recorder(page);
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));

    page.editUser(rowOf(page, targetUser->id));
    QTRY_COMPARE(dialogs.requests().size(), 1);
    auto* edit = qobject_cast<EditUserDialogController*>(dialogs.requests().first().controller.data());
    QVERIFY(edit);
    // Called on the edit dialog. It opens a second request for the same user, and it is that
    // request's controller that is filled in.
    edit->changePassword();
    QCOMPARE(dialogsShown(dialogs), (QStringList{QStringLiteral("edit %1").arg(targetUser->id),
                                                 QStringLiteral("password %1").arg(targetUser->id)}));
    auto* dialog = qobject_cast<ChangePasswordDialogController*>(dialogs.requests().last().controller.data());
    // self is expected only when the caller edits their own record.
    QCOMPARE(dialog->self(), caller == target);
    dialog->setCurrentPassword(current);
    dialog->setNewPassword(QStringLiteral("brand-new-1"));
    dialog->setConfirmPassword(QStringLiteral("brand-new-1"));
    dialog->submit();

    const bool success = bar == UsersPageState::passwordChangedText;
    const QStringList expected = success
                                     ? QStringList{"refreshing", "password changed", "refreshing", "loaded"}
                                     : QStringList{"refreshing", "loaded"};
    // States 2 and 3 are the edit press and its return to loaded, so the submit's states start at
    // index 4. A success gives four of them, a refusal two.
    QVERIFY2(recorder.waitForSize(4 + expected.size()), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states.mid(4), expected);
    // Only the latest PUT to this user's change-password path is checked; oldPassword is the typed
    // value or skipthis.
    QCOMPARE(lastBody("PUT", QStringLiteral("mobile/users/changepassword/%1").arg(targetUser->id)),
             QStringLiteral(R"({"oldPassword":"%1","newPassword":"brand-new-1"})").arg(oldSent));
    // A refusal is the dialog's to show; the success bar is the page's.
    QCOMPARE(dialog->progress()->failureText(), success ? QString() : bar);
    // A bar appears only on success, in the success colour, with the bar column's text.
    QCOMPARE(ToastService::instance().messageBarShown(), success);
    if (success) {
        QCOMPARE(ToastService::instance().messageBarText(), bar);
        QCOMPARE(ToastService::instance().messageBars()->shown()->color, ToastService::successBarColor);
    }
    // targetUser points into the server's directory, so its password shows what the server now
    // accepts.
    QCOMPARE(targetUser->password, success ? QStringLiteral("brand-new-1") : passwordBefore);
}

// Uses a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestUsersPageState)
#include "test_users_page_state.moc"
