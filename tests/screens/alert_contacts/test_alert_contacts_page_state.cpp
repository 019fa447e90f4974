#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_host.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "dialogs/alert_contact_dialog_controller.h"
#include "screens/alert_contacts/alert_contacts_page_state.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

namespace {

// The demo account's alerts read; tests answer it with 500 to make a first load or a refresh fail.
const QString alertsPath = QStringLiteral("mobile/alerts/%1").arg(demo::accountId);
const QString contactsRole = QStringLiteral("Alert Contacts");

std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

// The account's alert-contact role, held by the signed-in user or not, and whether the account lists it.
void grantAlertContacts(bool held, bool accountHasRole) {
    // The account names each role id it needs, the alert-contact role among them, so a missing
    // user role can be reported by that role's name.
    bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{
        demo::accountId, DemoUsersDirectory::addUserRoleId, DemoUsersDirectory::alertContactRoleId,
        DemoUsersDirectory::locationRoleId, DemoUsersDirectory::addHmiRoleId});
    auto signedIn = std::make_shared<UserModel>();
    signedIn->id = demo::operatorUserId;
    bvxdata::currentUser = signedIn;
    // Both lists keep the Locations role in every case, so the refused cases differ from the
    // granted ones only by the missing contacts role and never by an empty list.
    const auto contacts = role(DemoUsersDirectory::alertContactRoleId, contactsRole);
    const auto locations = role(DemoUsersDirectory::locationRoleId, QStringLiteral("Locations"));
    *bvxdata::bvxUserRoles = held ? std::vector{contacts, locations} : std::vector{locations};
    *bvxdata::bvxAccountRoles = accountHasRole ? std::vector{contacts, locations} : std::vector{locations};
}

// Any state without its own overload falls to the generic one and reads "other", so every
// alternative is covered and an unexpected state shows up in the recorded list.
struct StateName {
    QString operator()(const AlertContactsPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const AlertContactsLoadingState&) const { return QStringLiteral("loading"); }
    QString operator()(const AlertContactsPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const AlertContactsAddButtonPressed&) const { return QStringLiteral("add pressed"); }
    QString operator()(const AlertContactsEditButtonPressed&) const { return QStringLiteral("edit pressed"); }
    QString operator()(const auto&) const { return QStringLiteral("other"); }
};

// The page's states in order, from the moment its state holder is made.
class Recorder : public QObject {
public:
    // Records from the moment it is made, so it must be built before page.start() for the list to
    // begin with "loading".
    explicit Recorder(AlertContactsPageState& page) {
        connect(&page.bloc(), &BlocBase::stateChanged, this,
                [this, &page] { states.append(std::visit(StateName{}, page.bloc().state())); });
    }

    // Spins the event loop for up to 10 seconds until at least size states are recorded; on
    // timeout it returns false, and the callers then print the states seen so far.
    bool waitForSize(qsizetype size) {
        return QTest::qWaitFor([&] { return states.size() >= size; }, 10000);
    }

    QStringList states;
};

// "denied: <role>", "add" or "edit <contact id> <name>" per dialog asked for, in order.
QStringList dialogsShown(const ScriptedDialogPresenter& presenter) {
    QStringList shown;
    for (const DialogRequest& request : presenter.requests()) {
        const auto* contact = qobject_cast<AlertContactDialogController*>(request.controller.data());
        // The denial check comes first; an AlertContactDialogController is then told apart by its
        // add title, and an edit of a record without an id prints -1.
        if (request.kind == DialogKind::RolePermissionDenied)
            shown.append(QStringLiteral("denied: ") +
                         request.properties.value(QStringLiteral("roleName")).toString());
        else if (contact && contact->title() == AlertContactDialogController::addTitle)
            shown.append(QStringLiteral("add"));
        else if (contact)
            shown.append(
                QStringLiteral("edit %1 %2").arg(contact->record()->id.value_or(-1)).arg(contact->name()));
        else
            shown.append(QStringLiteral("other dialog"));
    }
    return shown;
}

// The TitleRole text of each row of the page's tile model, in row order.
QStringList tileTitles(AlertContactsPageState& page) {
    QStringList titles;
    for (int row = 0; row < page.tiles()->rowCount(); ++row)
        titles.append(
            page.tiles()->data(page.tiles()->index(row), AlertContactTileListModel::TitleRole).toString());
    return titles;
}

} // namespace

// The alert contacts page's listener and what it publishes, over HTTP to the stand-in's demo contacts.
class TestAlertContactsPageState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsTheCacheAndAFailureTheErrorView();
    void buttons_data();
    void buttons();
    void theSecondTileIsEdited();
    void failedSaveShowsInTheDialogAndAFailedReloadAsABar();

private:
    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
};

// Stops early when startStandinTest reports that it could not start; otherwise it stores the demo
// operator ids once for all tests.
void TestAlertContactsPageState::initTestCase() {
    if (!startStandinTest(_legacy, _server))
        return;
    storeDemoOperatorIds();
}

// Each test starts from the demo answers with an empty cache, no selected contact and no toasts,
// so an answer or selection set in one test does not reach the next.
void TestAlertContactsPageState::init() {
    resetToDemo(_server);
    bvxdata::clearAll();
    bvxdata::selectedAlertContact.reset();
    ToastService::instance().clear();
}

// Also resets BrenvoxApiClient after each test, before clearing the same shared state that init
// clears.
void TestAlertContactsPageState::cleanup() {
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    bvxdata::selectedAlertContact.reset();
    ToastService::instance().clear();
}

// The first build asks for the contacts once; a failed load shows the error, whose retry asks again.
void TestAlertContactsPageState::loadShowsTheCacheAndAFailureTheErrorView() {
    _server.setAnswer("GET", alertsPath, jsonAnswer(500, R"({"error":"down"})"));
    AlertContactsPageState page;
    QCOMPARE(page.phase(), ListPageController::Phase::Loading);
    QCOMPARE(page.title(), QStringLiteral("Brenvox Alert Contacts"));
    QCOMPARE(page.loadingSteps(), QStringList{"Alert Contacts"});
    QCOMPARE(page.refreshingText(), QStringLiteral("Refreshing Alert Contacts..."));
    // start is called twice, yet only one request is sent, as the count of 1 below checks.
    page.start();
    page.start();
    QTRY_COMPARE(page.phase(), ListPageController::Phase::Error);
    QCOMPARE(page.error().userMessage(), QStringLiteral("Something went wrong. Please try again."));
    QCOMPARE(page.tiles()->rowCount(), 0);
    QCOMPARE(_server.requests().size(), 1);

    // Drops the 500 answer and installs the demo answers again, so the retry's request returns the
    // three demo contacts.
    _server.clearRoutes();
    demo::installAll(_server);
    page.retry();
    QTRY_COMPARE(page.phase(), ListPageController::Phase::Content);
    QCOMPARE(tileTitles(page), (QStringList{"Operations Desk", "Dana Whitfield", "On-call Technician"}));
    QCOMPARE(page.tiles()->data(page.tiles()->index(1), AlertContactTileListModel::SubtitleRole).toString(),
             QStringLiteral("Email: dana.whitfield@example.com\nCell: +15550100102"));
    // The retry adds exactly one request to the first load's one.
    QCOMPARE(_server.requests().size(), 2);
}

void TestAlertContactsPageState::buttons_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("accountHasRole");
    QTest::addColumn<QString>("shown");

    const QString denied = QStringLiteral("denied: ") + contactsRole;
    QTest::newRow("add, granted") << false << true << true << "add";
    QTest::newRow("add, refused") << false << false << true << denied;
    // When the account lists no contacts role, the denial carries "error" instead of the role's
    // name.
    QTest::newRow("add, the account lacks the role") << false << false << false << "denied: error";
    QTest::newRow("edit, granted") << true << true << true << "edit 301 Operations Desk";
    QTest::newRow("edit, refused") << true << false << true << denied;
}

// Either way the complete event comes at once, while the dialog is still open.
void TestAlertContactsPageState::buttons() {
    QFETCH(bool, edit);
    QFETCH(bool, held);
    QFETCH(bool, accountHasRole);
    QFETCH(QString, shown);

    grantAlertContacts(held, accountHasRole);
    ScriptedDialogPresenter dialogs;
    AlertContactsPageState page;
    Recorder recorder(page);
    page.start();
    // Waits for "loading" and "loaded", so the button is pressed only after the contacts are in.
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    if (edit)
        page.editContact(0);
    else
        page.addContact();
    // The pressed state and the return to "loaded" both come while the dialog is still open.
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states,
             (QStringList{"loading", "loaded", edit ? "edit pressed" : "add pressed", "loaded"}));
    QCOMPARE(dialogsShown(dialogs), QStringList{shown});
    // One open dialog means the presenter has not closed the one it was asked for.
    QCOMPARE(dialogs.openCount(), 1);
}

// The last settings button pressed names the contact; the dialog edits a copy of it.
void TestAlertContactsPageState::theSecondTileIsEdited() {
    grantAlertContacts(true, true);
    ScriptedDialogPresenter dialogs;
    AlertContactsPageState page;
    Recorder recorder(page);
    page.start();
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    page.editContact(0);
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    // The first dialog is closed before the second tile's edit is pressed.
    QVERIFY(dialogs.closeOpenDialog());
    page.editContact(1);
    // The selection is the cache's own second entry, the same shared pointer, and not a copy.
    QCOMPARE(bvxdata::selectedAlertContact, bvxdata::bvxAlertContacts->at(1));
    // The second press adds "edit pressed" and "loaded", which makes six states.
    QVERIFY2(recorder.waitForSize(6), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(dialogsShown(dialogs), (QStringList{"edit 301 Operations Desk", "edit 302 Dana Whitfield"}));

    auto* dialog = qobject_cast<AlertContactDialogController*>(dialogs.requests().last().controller.data());
    QVERIFY(dialog);
    dialog->setName(QStringLiteral("Dana W."));
    // Typing changes the copy only.
    QCOMPARE(bvxdata::bvxAlertContacts->at(1)->name,
             std::optional<QString>(QStringLiteral("Dana Whitfield")));
    // The save sends an update for contact 302, and the reload then shows the new name in the
    // second tile.
    dialog->save();
    QTRY_COMPARE(tileTitles(page), (QStringList{"Operations Desk", "Dana W.", "On-call Technician"}));
    QCOMPARE(_server.requests().last().path, QStringLiteral("mobile/alertcontacts/302"));
}

// The dialog shows why its save failed, so the page adds no bar; a failed reload has no dialog and keeps
// its bar.
void TestAlertContactsPageState::failedSaveShowsInTheDialogAndAFailedReloadAsABar() {
    // The add request is answered 201 with a bare id; the expected failure text below shows that
    // the dialog treats this answer as a failed add.
    _server.setAnswer("POST", QStringLiteral("mobile/alertcontacts"), jsonAnswer(201, "311"));
    AlertContactsPageState page;
    Recorder recorder(page);
    page.start();
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    // Built directly on the page's bloc without the presenter, so its save goes through the same
    // bloc that the page listens to.
    AlertContactDialogController add(&page.bloc());
    add.setName(QStringLiteral("Kim Ray"));
    add.save();
    QTRY_VERIFY(!add.progress()->busy());
    QCOMPARE(add.progress()->failureText(), QStringLiteral("Add AlertContact failed with HTTP code 201"));
    QTRY_COMPARE(recorder.states.last(), QStringLiteral("loaded"));
    // The failure already shows in the dialog, so no bar appears, and the three tiles stay.
    QVERIFY(!ToastService::instance().messageBarShown());
    QCOMPARE(page.tiles()->rowCount(), 3);

    // From here on the contacts read fails, so the next refresh fails too.
    _server.setAnswer("GET", alertsPath, jsonAnswer(500, R"({"error":"down"})"));
    page.refresh();
    QTRY_VERIFY(ToastService::instance().messageBarShown());
    QCOMPARE(ToastService::instance().messageBarText(),
             QStringLiteral("Refreshing Alert Contacts failed: Something went wrong. Please try again."));
    // The refresh failure's bar stays for 4000 ms.
    QCOMPARE(ToastService::instance().messageBarDurationMs(), 4000);
    // After the failed refresh the page returns to "loaded" and keeps the three tiles it had.
    QTRY_COMPARE(recorder.states.last(), QStringLiteral("loaded"));
    QCOMPARE(page.tiles()->rowCount(), 3);
}

QTEST_GUILESS_MAIN(TestAlertContactsPageState)
#include "test_alert_contacts_page_state.moc"
