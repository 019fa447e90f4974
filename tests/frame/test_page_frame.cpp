#include "app/app_services.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/glyphs.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/user_model.h"
#include "dialogs/support_info_dialog_controller.h"
#include "frame/page_frame.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "services/url_launcher.h"
#include "standin_server.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/recording_launcher.h"
#include "support/recording_navigator.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

namespace {

// Read back from the support dialog, and expected as the "tel:" link in launchers_data.
const QString supportPhone = QStringLiteral("+1 555 0100");
// Also expected in the deletion failure texts and as the "mailto:" link.
const QString supportEmail = QStringLiteral("help@frame.test");
// The 7 matches the user id that init signs in, so deletion requests hit the answer set on this
// path.
const QString deletionPath = QStringLiteral("mobile/users/7/requestdeletion");

// Deletion reads this user; an empty id lets a test reach the no-id stop while a user is still
// signed in.
std::shared_ptr<UserModel> signedInUser(std::optional<qint64> id) {
    auto user = std::make_shared<UserModel>();
    user->id = id;
    user->accountId = 5;
    return user;
}

// Turns the presenter's requests into component names in the order they were shown, so a test can
// compare the dialog sequence as plain strings.
QStringList dialogNames(const ScriptedDialogPresenter& dialogs) {
    QStringList names;
    for (const DialogRequest& request : dialogs.requests())
        names.append(dialogComponentName(request.kind));
    return names;
}

} // namespace

class TestPageFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entriesChangeInPlace();
    void entryActions_data();
    void entryActions();
    void entriesNotLandedYetOnlyWriteOneLine_data();
    void entriesNotLandedYetOnlyWriteOneLine();
    void supportInfoCarriesTheContact();
    void deletionSendsTheReasonAsTyped_data();
    void deletionSendsTheReasonAsTyped();
    void deletionFailureShowsTheMessageBar_data();
    void deletionFailureShowsTheMessageBar();
    void deletionStopsWithoutASignedInUser_data();
    void deletionStopsWithoutASignedInUser();
    void deletionStopsWhenThePageGoes();
    void launchers_data();
    void launchers();

private:
    // Makes a frame whose drawer-close requests and steps land in _log.
    std::unique_ptr<PageFrame> frame(PageFrame::Page page, bool withHmiTabs = false);

    // Routes and recorded requests are cleared before each test, so request counts are per test.
    StandinServer _server;
    // Holds a fresh temporary directory per test; emplace destroys the previous one first.
    std::optional<QTemporaryDir> _legacy;
    // Its onMove, set once in initTestCase, writes each move into _log beside the other steps.
    RecordingNavigator _navigator;
    // Reassigned rather than replaced in init, so the pointer handed to UrlLauncher stays valid.
    RecordingLauncher _launcher;
    // Ordered record of drawer closes, frame step hooks, page exits and navigator moves.
    QStringList _log;
};

void TestPageFrame::initTestCase() {
    if (!useTestKeyring())
        return;
    // Before the settings are first read.
    qputenv("BRENVOX_SUPPORT_PHONE", supportPhone.toUtf8());
    qputenv("BRENVOX_SUPPORT_EMAIL", supportEmail.toUtf8());
    // A zero result fails the whole test case before any test runs.
    QVERIFY(_server.listenOnLoopback() != 0);
    // The token is read once while storage points at an empty directory, and the override is
    // cleared before that directory goes out of scope.
    const QTemporaryDir empty;
    StorageService::setDirectoryForTests(empty.path());
    awaitTask(SecureStorageService::instance().getToken());
    StorageService::setDirectoryForTests({});

    // Every route the drawer pushes but "/alert_contacts", whose page has not landed.
    NavigationService& navigation = NavigationService::instance();
    // Each route maps to a "page:" URL whose path is the route itself.
    for (const char* route : {"/home", "/trend", "/devices", "/flow_meters", "/alerts", "/users"})
        navigation.registerRoute(QString::fromLatin1(route),
                                 QUrl(QStringLiteral("page:") + QLatin1String(route)));
    // Logout replaces the whole stack with this route.
    navigation.registerRoute(QStringLiteral("/login"), QUrl(QStringLiteral("page:/login")));
    // Logs a move by page path, so "page:/alerts" shows as "push /alerts".
    _navigator.describe = [](const QUrl& page) { return page.path(); };
    _navigator.onMove = [this](const QString& move) { _log.append(move); };
    UrlLauncher::instance().setBackend(&_launcher);
}

void TestPageFrame::init() {
    // Needed on every test because cleanup resets the client.
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    _server.clearRequests();
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    bvxdata::clearAll();
    // Id 7 puts deletion requests on deletionPath.
    bvxdata::currentUser = signedInUser(7);
    ToastService::instance().clear();
    // Clears the opened list and the opens flag left by the previous test.
    _launcher = RecordingLauncher();
    _log.clear();
    // These hooks log by name; entriesNotLandedYetOnlyWriteOneLine clears resetTrendGraph to drop
    // the trend state holder.
    FrameSteps& steps = AppServices::instance().frameSteps();
    steps.postHmiExiting = [this] { _log.append(QStringLiteral("hmiExiting")); };
    steps.resetTrendGraph = [this] { _log.append(QStringLiteral("trendReset")); };
}

void TestPageFrame::cleanup() {
    // Restores default steps so hooks capturing this test do not stay in the shared service.
    AppServices::instance().frameSteps() = FrameSteps();
    // Cleared before the next init replaces _legacy and deletes the old directory.
    StorageService::setDirectoryForTests({});
    ToastService::instance().clear();
    BrenvoxApiClient::resetForTests();
}

std::unique_ptr<PageFrame> TestPageFrame::frame(PageFrame::Page page, bool withHmiTabs) {
    auto made = std::make_unique<PageFrame>();
    made->setPage(page);
    made->setWithHmiTabs(withHmiTabs);
    // The connection ends with the frame, since the frame is its sender.
    connect(made.get(), &PageFrame::closeDrawerRequested, this,
            [this] { _log.append(QStringLiteral("close")); });
    return made;
}

// The tiles are rows of a list model: a page whose entries draw U+E66C changes those rows only.
void TestPageFrame::entriesChangeInPlace() {
    // The Users page has 10 rows; row 5 is Alert Contacts with code point 0xf2b9 at weight 900.
    const std::unique_ptr<PageFrame> drawer = frame(PageFrame::Page::Users);
    DrawerEntryModel& entries = *drawer->entries();
    QCOMPARE(entries.rowCount(), 10);
    const QHash<int, QByteArray> roles = entries.roleNames();
    // Roles are looked up by name, so the test does not depend on role numbers.
    const auto at = [&](int row, const QByteArray& role) { return entries.index(row).data(roles.key(role)); };
    QCOMPARE(at(5, "key").toString(), QStringLiteral("alertContacts"));
    QCOMPARE(at(5, "title").toString(), QStringLiteral("Alert Contacts"));
    QCOMPARE(at(5, "codePoint").toInt(), 0xf2b9);
    QCOMPARE(at(5, "glyph").toString(), Glyphs::fontAwesome(0xf2b9, true));
    QCOMPARE(at(5, "glyphWeight").toInt(), 900);

    // The spies tell row-level updates apart from a reset or an insertion.
    QSignalSpy changed(&entries, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&entries, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&entries, &QAbstractItemModel::rowsInserted);
    drawer->setPage(PageFrame::Page::Devices);
    QList<int> rows;
    // Each dataChanged covers exactly one row, since its first and last index are equal.
    for (const QList<QVariant>& change : std::as_const(changed)) {
        const QModelIndex first = change.at(0).value<QModelIndex>();
        QCOMPARE(change.at(1).value<QModelIndex>(), first);
        rows.append(first.row());
    }
    // HMI, Devices, Flow Meters, Alerts and Logout.
    QCOMPARE(rows, (QList<int>{0, 2, 3, 4, 9}));
    QCOMPARE(reset.size(), 0);
    QCOMPARE(inserted.size(), 0);
    // On Devices, row 2 now draws 0xe66c while row 5 keeps its own glyph.
    QCOMPARE(at(2, "codePoint").toInt(), 0xe66c);
    QCOMPARE(at(5, "codePoint").toInt(), 0xf2b9);

    // Stated by the page, then back to the page's own.
    changed.clear();
    // The Devices set was hmi, devices, flowMeters, alerts and logout; moving to hmi and graphs
    // flips four rows off and graphs on, hmi stays, so 5 changes.
    drawer->setAlternateGlyphEntries({QStringLiteral("hmi"), QStringLiteral("graphs")});
    QCOMPARE(drawer->alternateGlyphEntries(), (QStringList{"hmi", "graphs"}));
    QCOMPARE(changed.size(), 5);
    // Row 1 is graphs, back to 0xf201 once the page's own set returns.
    drawer->resetAlternateGlyphEntries();
    QCOMPARE(drawer->alternateGlyphEntries(),
             (QStringList{"hmi", "devices", "flowMeters", "alerts", "logout"}));
    QCOMPARE(at(1, "codePoint").toInt(), 0xf201);
}

// Each row gives the page, whether a page exit hook is installed, the entry key, the expected log
// and the expected dialogs.
void TestPageFrame::entryActions_data() {
    QTest::addColumn<PageFrame::Page>("page");
    QTest::addColumn<bool>("pageExitHook");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("dialogs");

    using P = PageFrame::Page;
    const QStringList none;
    // On Users and Alert Contacts the own entry only closes, while Alerts and Home push a fresh
    // page.
    QTest::newRow("users: own entry closes") << P::Users << false << "users" << QStringList{"close"} << none;
    QTest::newRow("alert contacts: own entry closes")
        << P::AlertContacts << false << "alertContacts" << QStringList{"close"} << none;
    QTest::newRow("alerts: own entry pushes a new alerts page")
        << P::Alerts << false << "alerts" << QStringList{"push /alerts"} << none;
    QTest::newRow("alerts: users pushes")
        << P::Alerts << false << "users" << QStringList{"push /users"} << none;
    QTest::newRow("home: HMI pushes a new home page")
        << P::Home << false << "hmi" << QStringList{"push /home"} << none;
    QTest::newRow("flow meters: flow meters pushes")
        << P::FlowMeters << false << "flowMeters" << QStringList{"push /flow_meters"} << none;
    QTest::newRow("users: graphs resets the trend, then pushes")
        << P::Users << false << "graphs" << QStringList{"trendReset", "push /trend"} << none;
    // With a hook installed, pageExit runs before any other step.
    QTest::newRow("devices: every navigation leaves the page first")
        << P::Devices << true << "devices" << QStringList{"pageExit", "push /devices"} << none;
    QTest::newRow("devices: graphs") << P::Devices << true << "graphs"
                                     << QStringList{"pageExit", "trendReset", "push /trend"} << none;
    QTest::newRow("devices: users") << P::Devices << true << "users" << QStringList{"pageExit", "push /users"}
                                    << none;
    QTest::newRow("support closes, then opens its dialog")
        << P::Users << false << "support" << QStringList{"close"} << QStringList{"SupportInfoDialog"};
    QTest::newRow("delete account closes, then asks")
        << P::Devices << true << "deleteAccount" << QStringList{"close"}
        << QStringList{"AccountDeletionDialog"};
    // Logout runs hmiExiting before the page exit and before the stack is replaced.
    QTest::newRow("logout resets the HMI state, then signs out")
        << P::Users << false << "logout" << QStringList{"hmiExiting", "replace all with /login"} << none;
    QTest::newRow("devices: logout leaves the page between")
        << P::Devices << true << "logout" << QStringList{"hmiExiting", "pageExit", "replace all with /login"}
        << none;
}

void TestPageFrame::entryActions() {
    QFETCH(PageFrame::Page, page);
    QFETCH(bool, pageExitHook);
    QFETCH(QString, entry);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, dialogs);
    ScriptedDialogPresenter presenter;
    const std::unique_ptr<PageFrame> drawer = frame(page);
    if (pageExitHook)
        drawer->setPageExitHook([this] { _log.append(QStringLiteral("pageExit")); });

    drawer->activate(entry);
    // Polls, since some steps land only after the event loop turns.
    QTRY_COMPARE(_log, steps);
    QCOMPARE(dialogNames(presenter), dialogs);
    // None of these rows reaches the server, the delete row included.
    QVERIFY(_server.requests().isEmpty());
}

void TestPageFrame::entriesNotLandedYetOnlyWriteOneLine_data() {
    QTest::addColumn<PageFrame::Page>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("trendStateHolder");

    // The alertContacts route is left out in initTestCase; the graphs row clears resetTrendGraph.
    QTest::newRow("route not registered") << PageFrame::Page::Devices << "alertContacts" << true;
    QTest::newRow("graphs without its state holder") << PageFrame::Page::Devices << "graphs" << false;
}

void TestPageFrame::entriesNotLandedYetOnlyWriteOneLine() {
    QFETCH(PageFrame::Page, page);
    QFETCH(QString, entry);
    QFETCH(bool, trendStateHolder);
    if (!trendStateHolder)
        AppServices::instance().frameSteps().resetTrendGraph = {};
    const std::unique_ptr<PageFrame> drawer = frame(page);
    drawer->setPageExitHook([this] { _log.append(QStringLiteral("pageExit")); });

    // Only log lines with this prefix are captured.
    const LogCapture lines(QStringLiteral("PageFrame: "));
    drawer->activate(entry);
    QCOMPARE(lines.lines().size(), 1);
    // The one line must name the entry by its title.
    QVERIFY2(lines.lines().first().contains(drawerEntryTitle(*drawerEntryOf(entry))),
             qPrintable(lines.lines().first()));
    // No step ran, not even the page's own.
    QCOMPARE(_log, QStringList());
}

void TestPageFrame::supportInfoCarriesTheContact() {
    ScriptedDialogPresenter presenter;
    const std::unique_ptr<PageFrame> drawer = frame(PageFrame::Page::Alerts);
    drawer->activate(DrawerEntry::Support);
    QCOMPARE(presenter.requests().size(), 1);
    const DialogRequest request = presenter.requests().first();
    // The support dialog can be dismissed.
    QVERIFY(request.dismissible);
    const auto* support = qobject_cast<SupportInfoDialogController*>(request.controller);
    QVERIFY(support);
    // Both values come from the environment set in initTestCase.
    QCOMPARE(support->phone(), supportPhone);
    QCOMPARE(support->email(), supportEmail);
}

void TestPageFrame::deletionSendsTheReasonAsTyped_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("body");

    // A null reason is sent as an empty string, and a typed one keeps its spaces, quotes and
    // newline, escaped as JSON.
    QTest::newRow("empty") << QString() << QByteArray(R"({"reason":""})");
    QTest::newRow("kept as typed") << QStringLiteral(" Moving on \"now\"\n")
                                   << QByteArray(R"({"reason":" Moving on \"now\"\n"})");
}

void TestPageFrame::deletionSendsTheReasonAsTyped() {
    QFETCH(QString, reason);
    QFETCH(QByteArray, body);
    // A 200 answer counts as success and leads to the submitted dialog.
    _server.setAnswer("POST", deletionPath, answer(200, "{}"));
    ScriptedDialogPresenter presenter;
    presenter.scriptResult(QVariantMap{{QStringLiteral("reason"), reason}});
    const std::unique_ptr<PageFrame> drawer = frame(PageFrame::Page::Users);

    drawer->activate(DrawerEntry::DeleteAccount);
    QTRY_COMPARE(dialogNames(presenter),
                 (QStringList{"AccountDeletionDialog", "DeletionRequestSubmittedDialog"}));
    // The first dialog, the deletion prompt, is dismissible.
    QCOMPARE(presenter.requests().first().dismissible, true);
    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(_server.requests().first().method, QByteArray("POST"));
    QCOMPARE(_server.requests().first().path, deletionPath);
    QCOMPARE(_server.requests().first().body, body);
    QVERIFY(!ToastService::instance().messageBarShown());
}

void TestPageFrame::deletionFailureShowsTheMessageBar_data() {
    QTest::addColumn<PageFrame::Page>("page");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    // 201 counts as a failure; Home names the HTTP code in its text, Users does not.
    QTest::newRow("201 is no success")
        << PageFrame::Page::Users << 201 << "Failed to submit request. Please contact help@frame.test.";
    QTest::newRow("home names the failure")
        << PageFrame::Page::Home << 201
        << "Failed: Request failed with HTTP code 201. Contact help@frame.test.";
}

void TestPageFrame::deletionFailureShowsTheMessageBar() {
    QFETCH(PageFrame::Page, page);
    QFETCH(int, status);
    QFETCH(QString, text);
    _server.setAnswer("POST", deletionPath, answer(status, "{}"));
    ScriptedDialogPresenter presenter;
    presenter.scriptResult(QVariantMap{{QStringLiteral("reason"), QStringLiteral("x")}});
    const std::unique_ptr<PageFrame> drawer = frame(page);

    // Called directly rather than through the entry, so no close step comes first.
    awaitTask(drawer->requestAccountDeletion());
    QCOMPARE(ToastService::instance().messageBarText(), text);
    // Failure bars stay for 4000 ms.
    QCOMPARE(ToastService::instance().messageBarDurationMs(), 4000);
    QCOMPARE(dialogNames(presenter), QStringList{"AccountDeletionDialog"});
}

void TestPageFrame::deletionStopsWithoutASignedInUser_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<bool>("confirmed");

    // Rows: no user, a user without an id, and a cancelled dialog whose scripted result is empty.
    QTest::newRow("no current user") << false << false << true;
    QTest::newRow("current user without id") << true << false << true;
    QTest::newRow("cancelled") << true << true << false;
}

void TestPageFrame::deletionStopsWithoutASignedInUser() {
    QFETCH(bool, signedIn);
    QFETCH(bool, withId);
    QFETCH(bool, confirmed);
    bvxdata::currentUser =
        signedIn ? signedInUser(withId ? std::optional<qint64>(7) : std::nullopt) : nullptr;
    _server.setAnswer("POST", deletionPath, answer(200, "{}"));
    ScriptedDialogPresenter presenter;
    presenter.scriptResult(confirmed
                               ? std::optional<QVariant>(QVariantMap{{QStringLiteral("reason"), QString()}})
                               : std::nullopt);
    const std::unique_ptr<PageFrame> drawer = frame(PageFrame::Page::Users);

    awaitTask(drawer->requestAccountDeletion());
    // In every row the prompt is still shown, but no request is sent and no bar appears.
    QCOMPARE(_server.requests().size(), 0);
    QCOMPARE(dialogNames(presenter), QStringList{"AccountDeletionDialog"});
    QVERIFY(!ToastService::instance().messageBarShown());
}

void TestPageFrame::deletionStopsWhenThePageGoes() {
    // A 500 answer delayed by 100, so the frame can be destroyed while the request is pending.
    _server.setAnswer("POST", deletionPath, answer(500, "{}", 100));
    ScriptedDialogPresenter presenter;
    presenter.scriptResult(QVariantMap{{QStringLiteral("reason"), QStringLiteral("bye")}});
    std::unique_ptr<PageFrame> drawer = frame(PageFrame::Page::Users);

    QCoro::Task<> request = drawer->requestAccountDeletion();
    // Waits until the request has reached the server before the frame goes.
    QTRY_COMPARE(_server.requests().size(), 1);
    drawer.reset();
    // The task still finishes, yet no failure bar shows for the 500.
    awaitTask(std::move(request));
    QVERIFY(!ToastService::instance().messageBarShown());
    QCOMPARE(dialogNames(presenter), QStringList{"AccountDeletionDialog"});
}

void TestPageFrame::launchers_data() {
    QTest::addColumn<PageFrame::Page>("page");
    QTest::addColumn<bool>("withHmiTabs");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("bars");

    using P = PageFrame::Page;
    // Expected in the order launchPhone, then launchEmail.
    const QStringList links{QStringLiteral("tel:+1 555 0100"), QStringLiteral("mailto:help@frame.test")};
    const QStringList warnings{QStringLiteral("Could not launch phone dialer"),
                               QStringLiteral("Could not launch email")};
    // When a launch fails, Users, Alert Contacts and Home without HMI tabs stay silent, while the
    // other pages warn once per launch.
    QTest::newRow("opened") << P::Alerts << false << true << links << QStringList();
    QTest::newRow("silent: users") << P::Users << false << false << QStringList() << QStringList();
    QTest::newRow("silent: alert contacts")
        << P::AlertContacts << false << false << QStringList() << QStringList();
    QTest::newRow("silent: home without HMI tabs")
        << P::Home << false << false << QStringList() << QStringList();
    QTest::newRow("warning: alerts") << P::Alerts << false << false << QStringList() << warnings;
    QTest::newRow("warning: flow meters") << P::FlowMeters << false << false << QStringList() << warnings;
    QTest::newRow("warning: devices") << P::Devices << false << false << QStringList() << warnings;
    QTest::newRow("warning: home with HMI tabs") << P::Home << true << false << QStringList() << warnings;
}

void TestPageFrame::launchers() {
    QFETCH(PageFrame::Page, page);
    QFETCH(bool, withHmiTabs);
    QFETCH(bool, opens);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, bars);
    // Decides whether the recording backend reports each launch as opened.
    _launcher.opens = opens;
    const std::unique_ptr<PageFrame> drawer = frame(page, withHmiTabs);
    ScriptedDialogPresenter presenter;
    drawer->activate(DrawerEntry::Support);
    QCOMPARE(presenter.requests().size(), 1);
    auto* support = qobject_cast<SupportInfoDialogController*>(presenter.requests().first().controller);
    QVERIFY(support);
    QStringList shown;
    // Records each bar shown, checks its duration and dismisses it, so the next bar raises
    // messageBarChanged again; the frame as context ends the connection with it.
    connect(&ToastService::instance(), &ToastService::messageBarChanged, drawer.get(), [&shown] {
        ToastService& toasts = ToastService::instance();
        if (toasts.messageBarShown()) {
            shown.append(toasts.messageBarText());
            QCOMPARE(toasts.messageBarDurationMs(), 4000);
            toasts.dismissMessageBar();
        }
    });

    // Both launches run in turn, so a failing row expects both warnings in this order.
    support->launchPhone();
    support->launchEmail();
    QCOMPARE(_launcher.opened, opened);
    QCOMPARE(shown, bars);
}

QTEST_MAIN(TestPageFrame)
#include "test_page_frame.moc"
