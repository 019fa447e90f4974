#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "demo_devices_records.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/standin_answers.h"

namespace {

// One GET on this path answers both the alert definitions and the contacts, as the body built in
// pullDuringAReloadJoinsIt shows; a filled definitions cache is what lets a plain load skip it.
const QString alertsPath = QStringLiteral("mobile/alerts/%1").arg(demo::accountId);
const QString contactsPath = QStringLiteral("mobile/alertcontacts");
// The user message expected when the service answers a failure status such as 500 or 503.
const QString wentWrong = QStringLiteral("Something went wrong. Please try again.");
// The demo's contacts in cache order; the second, at index 1, is the one with id 302 that the edit
// tests address.
const QStringList demoNames{"Operations Desk", "Dana Whitfield", "On-call Technician"};

// Visitor for std::visit over the bloc's state, one overload per alternative. A state alternative
// with no overload here stops the test from compiling.
struct StateName {
    QString operator()(const AlertContactsUnitializedState&) const { return QStringLiteral("uninitialized"); }
    QString operator()(const AlertContactsLoadingState&) const { return QStringLiteral("loading"); }
    QString operator()(const AlertContactsPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const AlertContactsPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const AlertContactsLoadingErrorState& state) const {
        // For a 500 on the load this gives "error UnknownError " followed by wentWrong.
        return QStringLiteral("error ") + state.error.kindName() + QLatin1Char(' ') +
               state.error.userMessage();
    }
    QString operator()(const AlertContactsOperationFailedState& state) const {
        return QStringLiteral("failed ") + state.message;
    }
    QString operator()(const AlertContactsAddButtonPressed& state) const {
        // The busy flag marks a press made while a save is still running, as
        // editPressDuringASaveKeepsItsEnd expects.
        return state.busy ? QStringLiteral("add pressed busy") : QStringLiteral("add pressed");
    }
    QString operator()(const AlertContactsEditButtonPressed& state) const {
        return state.busy ? QStringLiteral("edit pressed busy") : QStringLiteral("edit pressed");
    }
};

// The states a bloc emits, in order.
class Recorder : public QObject {
public:
    // Must be built before the first event is added, or early states are missed; the recorder is
    // the connection's context, so recording stops when it is destroyed.
    explicit Recorder(AlertContactsBloc& bloc) {
        // The state is read at emission time, so each entry is the state that was current when
        // stateChanged fired.
        connect(&bloc, &BlocBase::stateChanged, this,
                [this, &bloc] { states.append(std::visit(StateName{}, bloc.state())); });
    }

    // Waits until the list holds this many states.
    bool waitForSize(qsizetype size) {
        // Spins the event loop for up to ten seconds and returns false on timeout. It passes once
        // the list holds at least this many states, so extra states are caught only by a later
        // wait and an exact compare.
        return QTest::qWaitFor([&] { return states.size() >= size; }, 10000);
    }

    QStringList states;
};

// New contacts are built with id 0 and sent that way, as the POST body shows; std::nullopt gives a
// contact with no id at all.
std::shared_ptr<AlertContactModel> contact(std::optional<qint64> id, QString name) {
    auto record = std::make_shared<AlertContactModel>();
    record->id = id;
    record->name = std::move(name);
    record->email = QStringLiteral("kim@example.com");
    record->cell = QStringLiteral("+15550100199");
    // The expected request bodies spell accountId as 1, so they hold only while demo::accountId is
    // 1.
    record->accountId = demo::accountId;
    record->userId = demo::operatorUserId;
    return record;
}

// Reads the global cache in its current order; a contact without a name appears as "null".
QStringList cachedNames() {
    QStringList names;
    for (const std::shared_ptr<AlertContactModel>& each : *bvxdata::bvxAlertContacts)
        names.append(each->name.value_or(QStringLiteral("null")));
    return names;
}

// What the dialog that posted a save heard: "saved" or "failed <message>", in order.
struct Replies {
    QStringList heard;

    // The callback captures this, so the Replies object must outlive every save it is handed to,
    // including one that ends after its bloc is gone.
    SaveReply reply() {
        return [this](const SaveOutcome& outcome) {
            heard.append(outcome.saved ? QStringLiteral("saved")
                                       : QStringLiteral("failed ") + outcome.message);
        };
    }
};

// A filled definitions cache, so a plain load asks nothing.
void cacheOneDefinition() {
    // One empty definition is enough to count as a filled cache.
    bvxdata::bvxAlertDefinitions->push_back(
        std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>()));
}

} // namespace

// The alert contacts page's state holder over HTTP to the stand-in: loads, refreshes, creates and edits.
class TestAlertContactsBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loads_data();
    void loads();
    void failedRefreshIsReportedAndKeepsTheCache();
    void addAppendsTheContactWithTheAnsweredId();
    void addWithoutAnIdReloads_data();
    void addWithoutAnIdReloads();
    void failedSavesChangeNothing_data();
    void failedSavesChangeNothing();
    void editReplacesTheEntryInPlace();
    void droppedAddIsSentOnceAndReloads();
    void replyIsAnsweredAfterThePageWent();
    void buttonsAndCompletes();
    void editPressDuringASaveKeepsItsEnd();
    void pullDuringAReloadJoinsIt();

private:
    QStringList requestLines() const;

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
};

void TestAlertContactsBloc::initTestCase() {
    if (!startStandinTest(_legacy, _server))
        return;
    storeDemoOperatorIds();
}

// Also empties the caches, so a test that fills them itself starts from nothing.
void TestAlertContactsBloc::init() {
    // A new demo for each test: the writes change its contacts.
    resetToDemo(_server);
    bvxdata::clearAll();
}

void TestAlertContactsBloc::cleanup() {
    // Resets the API client between tests, so no state of the client carries into the next test.
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

QStringList TestAlertContactsBloc::requestLines() const {
    QStringList lines;
    for (const StandinRequest& request : _server.requests())
        lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return lines;
}

void TestAlertContactsBloc::loads_data() {
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("status"); // of the definitions load
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("names");

    // The single read a load makes when it asks the service.
    const QStringList get{"GET " + alertsPath};
    QTest::newRow("empty cache") << false << false << 200 << QStringList{"loading", "loaded"} << get
                                 << demoNames;
    // With both caches filled, a plain load answers from memory and the pre-filled "Kept" contact
    // stays.
    QTest::newRow("filled cache: no request")
        << false << true << 200 << QStringList{"loading", "loaded"} << QStringList() << QStringList{"Kept"};
    // A refresh asks even with a filled cache, and the service's list replaces "Kept".
    QTest::newRow("refresh asks the service")
        << true << true << 200 << QStringList{"refreshing", "loaded"} << get << demoNames;
    // Shown as an error, not as an account without contacts.
    QTest::newRow("failed load") << false << false << 500
                                 << QStringList{"loading", "error UnknownError " + wentWrong} << get
                                 << QStringList();
}

void TestAlertContactsBloc::loads() {
    QFETCH(bool, refresh);
    QFETCH(bool, cached);
    QFETCH(int, status);
    QFETCH(QStringList, states);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, names);

    // Fills both caches: the definitions so the load may skip the request, the contacts so the
    // test can see whether they were kept or replaced.
    if (cached) {
        cacheOneDefinition();
        bvxdata::bvxAlertContacts->push_back(contact(9, QStringLiteral("Kept")));
    }
    // Only failing rows override the demo's answer for the load.
    if (status != 200)
        _server.setAnswer("GET", alertsPath, jsonAnswer(status, R"({"error":"down"})"));

    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    if (refresh)
        bloc.add(AlertContactsPageDataRefreshEvent{});
    else
        bloc.add(AlertContactsPageDataRequestEvent{});
    QVERIFY2(recorder.waitForSize(states.size()), qPrintable(recorder.states.join(" | ")));
    // The short wait lets any unexpected state arrive before the exact compare.
    QTest::qWait(20); // nothing follows
    QCOMPARE(recorder.states, states);
    QCOMPARE(requestLines(), requests);
    QCOMPARE(cachedNames(), names);
}

// The list stays as it was and the listener gets the message before the loaded state.
void TestAlertContactsBloc::failedRefreshIsReportedAndKeepsTheCache() {
    cacheOneDefinition();
    bvxdata::bvxAlertContacts->push_back(contact(9, QStringLiteral("Kept")));
    // The refresh fails with 503; the cached "Kept" list must survive it.
    _server.setAnswer("GET", alertsPath, jsonAnswer(503, R"({"error":"down"})"));
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    bloc.add(AlertContactsPageDataRefreshEvent{});
    // Three states: the refresh, the failure message for the listener, then the loaded page with
    // the old list.
    QVERIFY2(recorder.waitForSize(3), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states,
             (QStringList{"refreshing", "failed Refreshing Alert Contacts failed: " + wentWrong, "loaded"}));
    QCOMPARE(requestLines(), QStringList{"GET " + alertsPath});
    QCOMPARE(cachedNames(), QStringList{"Kept"});
}

void TestAlertContactsBloc::addAppendsTheContactWithTheAnsweredId() {
    // Loads the demo through the repository to fill both caches, then clears the requests so only
    // the save is counted.
    awaitTask(AlertRepository().getAlertDefinitionsWithMetadata(true));
    _server.clearRequests();
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    Replies replies;
    const std::shared_ptr<AlertContactModel> added = contact(0, QStringLiteral("Kim Ray"));
    bloc.add(SubmitNewAlertContactEvent{added, replies.reply()});
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(replies.heard, QStringList{"saved"});

    QCOMPARE(requestLines(), QStringList{"POST " + contactsPath});
    // Field order in the body follows the model; userId comes from the demo operator.
    QCOMPARE(_server.requests().first().body,
             QByteArray(R"({"id":0,"name":"Kim Ray","email":"kim@example.com","cell":"+15550100199",)"
                        R"("accountId":1,"userId":)") +
                 QByteArray::number(demo::operatorUserId) + "}");
    // The new contact is appended after the demo's three.
    QCOMPARE(cachedNames(), demoNames + QStringList{"Kim Ray"});
    // The record itself, with the id the stand-in gave it.
    QCOMPARE(bvxdata::bvxAlertContacts->back(), added);
    QCOMPARE(added->id.value_or(-1), qint64(310));
}

void TestAlertContactsBloc::addWithoutAnIdReloads_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("reloadStatus");
    QTest::addColumn<QStringList>("states");

    // Every body here is something other than a positive whole id, so the bloc must read the list
    // again instead of caching the record.
    const QStringList reloaded{"refreshing", "loaded"};
    QTest::newRow("zero") << QByteArray("0") << 200 << reloaded;
    QTest::newRow("negative") << QByteArray("-4") << 200 << reloaded;
    QTest::newRow("an object") << QByteArray(R"({"id":311})") << 200 << reloaded;
    QTest::newRow("a text") << QByteArray(R"("311")") << 200 << reloaded;
    QTest::newRow("a real") << QByteArray("311.5") << 200 << reloaded;
    QTest::newRow("no body") << QByteArray() << 200 << reloaded;
    // The POST succeeds here but the following GET fails, which gives the page-level failure state
    // and keeps "Kept".
    QTest::newRow("the reload fails")
        << QByteArray("true") << 500
        << QStringList{"refreshing", "failed Refreshing Alert Contacts failed: " + wentWrong, "loaded"};
}

// No record without an id reaches the cache: the service's list is read instead.
void TestAlertContactsBloc::addWithoutAnIdReloads() {
    QFETCH(QByteArray, body);
    QFETCH(int, reloadStatus);
    QFETCH(QStringList, states);

    cacheOneDefinition();
    bvxdata::bvxAlertContacts->push_back(contact(9, QStringLiteral("Kept")));
    _server.setAnswer("POST", contactsPath, jsonAnswer(200, body));
    if (reloadStatus != 200)
        _server.setAnswer("GET", alertsPath, jsonAnswer(reloadStatus, R"({"error":"down"})"));
    LogCapture log;
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    Replies replies;
    bloc.add(SubmitNewAlertContactEvent{contact(0, QStringLiteral("Kim Ray")), replies.reply()});
    QVERIFY2(recorder.waitForSize(states.size()), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, states);
    // The contact was created: the dialog closes whatever the reload gives.
    QCOMPARE(replies.heard, QStringList{"saved"});
    QCOMPARE(requestLines(), (QStringList{"POST " + contactsPath, "GET " + alertsPath}));
    // A successful reload replaces "Kept" with the demo list; a failed one leaves the cache as it
    // was.
    QCOMPARE(cachedNames(), reloadStatus == 200 ? demoNames : QStringList{"Kept"});
    // Checks the rule above: every cached record has a positive id.
    for (const std::shared_ptr<AlertContactModel>& each : *bvxdata::bvxAlertContacts)
        QVERIFY(each->id.value_or(0) > 0);
}

void TestAlertContactsBloc::failedSavesChangeNothing_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<qint64>("id"); // -1: none
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("message");

    // A 500 reaches the dialog as the client's error text with the answered body appended.
    QTest::newRow("add refused") << false << qint64(0) << 500 << QStringList{"POST " + contactsPath}
                                 << QStringLiteral(
                                        "HTTP request failed [bad response]\nError: {\"error\":\"down\"}");
    QTest::newRow("edit refused") << true << qint64(302) << 500 << QStringList{"PUT " + contactsPath + "/302"}
                                  << QStringLiteral(
                                         "HTTP request failed [bad response]\nError: {\"error\":\"down\"}");
    // Only 200 is a success.
    QTest::newRow("add answered 201") << false << qint64(0) << 201 << QStringList{"POST " + contactsPath}
                                      << QStringLiteral("Add AlertContact failed with HTTP code 201");
    QTest::newRow("edit answered 201")
        << true << qint64(302) << 201 << QStringList{"PUT " + contactsPath + "/302"}
        << QStringLiteral("Update AlertContact failed with HTTP code 201");
    // Nothing to address: nothing is sent, and it is reported as a failed save.
    QTest::newRow("edit without an id") << true << qint64(-1) << 200 << QStringList()
                                        << QStringLiteral("FormatException: The contact has no id");
}

void TestAlertContactsBloc::failedSavesChangeNothing() {
    QFETCH(bool, edit);
    QFETCH(qint64, id);
    QFETCH(int, status);
    QFETCH(QStringList, requests);
    QFETCH(QString, message);

    awaitTask(AlertRepository().getAlertDefinitionsWithMetadata(true));
    // Keeps the cached record and a copy of its fields, to show later that the failed save touched
    // neither.
    const std::shared_ptr<AlertContactModel> dana = bvxdata::bvxAlertContacts->at(1);
    const AlertContactModel before = *dana;
    _server.clearRequests();
    // The 201 rows answer an id, which must still not count as a success.
    const QByteArray body = status == 500 ? R"({"error":"down"})" : "311";
    _server.setAnswer("POST", contactsPath, jsonAnswer(status, body));
    // Both answers are set, so the add and the edit rows share one setup.
    _server.setAnswer("PUT", contactsPath + "/302", jsonAnswer(status, body));

    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    Replies replies;
    const std::shared_ptr<AlertContactModel> submitted =
        contact(id < 0 ? std::nullopt : std::optional(id), QStringLiteral("Renamed"));
    if (edit)
        bloc.add(SubmitEditedAlertContactEvent{submitted, replies.reply()});
    else
        bloc.add(SubmitNewAlertContactEvent{submitted, replies.reply()});
    // The waits are for refreshing and loaded alone; any later page-level failure would show after
    // the qWait.
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    QTest::qWait(20); // no page-level failure, no reload
    // The dialog shows the failure; the page does not.
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(replies.heard, QStringList{"failed " + message});
    QCOMPARE(requestLines(), requests);
    QCOMPARE(cachedNames(), demoNames);
    // The same object stays at index 1, and its fields are compared one by one against the copy.
    QCOMPARE(bvxdata::bvxAlertContacts->at(1), dana);
    QCOMPARE(dana->name, before.name);
    QCOMPARE(dana->email, before.email);
    QCOMPARE(dana->cell, before.cell);
}

void TestAlertContactsBloc::editReplacesTheEntryInPlace() {
    awaitTask(AlertRepository().getAlertDefinitionsWithMetadata(true));
    _server.clearRequests();
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    const std::shared_ptr<AlertContactModel> edited = contact(302, QStringLiteral("Dana W."));
    // With no userId the PUT body carries "userId":null.
    edited->userId.reset();
    Replies replies;
    bloc.add(SubmitEditedAlertContactEvent{edited, replies.reply()});
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(replies.heard, QStringList{"saved"});
    QCOMPARE(requestLines(), QStringList{"PUT " + contactsPath + "/302"});
    QCOMPARE(_server.requests().first().body,
             QByteArray(R"({"id":302,"name":"Dana W.","email":"kim@example.com","cell":"+15550100199",)"
                        R"("accountId":1,"userId":null})"));
    // The edited record takes index 1 in place; the other entries keep their order.
    QCOMPARE(cachedNames(), (QStringList{"Operations Desk", "Dana W.", "On-call Technician"}));
    QCOMPARE(bvxdata::bvxAlertContacts->at(1), edited);
}

// The POST may have created the contact before its connection dropped: it is not sent again, and the
// list is read from the service instead.
void TestAlertContactsBloc::droppedAddIsSentOnceAndReloads() {
    cacheOneDefinition();
    bvxdata::bvxAlertContacts->push_back(contact(9, QStringLiteral("Kept")));
    StandinAnswer dropped;
    dropped.dropConnection = true;
    _server.setAnswer("POST", contactsPath, dropped);
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    Replies replies;
    bloc.add(SubmitNewAlertContactEvent{contact(0, QStringLiteral("Kim Ray")), replies.reply()});
    // Four states: the save's own refreshing and loaded, then those of the reload it starts.
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QTest::qWait(50); // nothing follows
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    // The dialog hears a connection error even though the contact may exist; the reload shows the
    // service's list.
    QCOMPARE(replies.heard, QStringList{"failed HTTP request failed [connection error]"});
    QCOMPARE(requestLines(), (QStringList{"POST " + contactsPath, "GET " + alertsPath}));
    QCOMPARE(cachedNames(), demoNames);
}

// The dialog may outlive the page: it still hears how its save ended.
void TestAlertContactsBloc::replyIsAnsweredAfterThePageWent() {
    cacheOneDefinition();
    // The answer comes late, so the bloc can be destroyed while the POST is still open.
    _server.setAnswer("POST", contactsPath, jsonAnswer(500, R"({"error":"down"})", 100));
    auto bloc = std::make_unique<AlertContactsBloc>(std::make_shared<UserRepository>(),
                                                    std::make_shared<AlertRepository>());
    Replies replies;
    bloc->add(SubmitNewAlertContactEvent{contact(0, QStringLiteral("Kim Ray")), replies.reply()});
    QTRY_COMPARE(_server.requests().size(), 1);
    bloc.reset();
    QTRY_COMPARE(replies.heard,
                 QStringList{"failed HTTP request failed [bad response]\nError: {\"error\":\"down\"}"});
    QTest::qWait(20);
    // After the bloc is gone nothing else is sent: no reload follows the failed save.
    QCOMPARE(requestLines(), QStringList{"POST " + contactsPath});
}

// The buttons hand over to the page's listener, whose complete events bring the list back.
void TestAlertContactsBloc::buttonsAndCompletes() {
    // None of these events touch the service; each press and each complete gives one state.
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    bloc.add(AlertContactsAddButtonPress{});
    bloc.add(AlertContactAddComplete{});
    bloc.add(AlertContactsEditButtonPress{});
    bloc.add(AlertContactEditComplete{});
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"add pressed", "loaded", "edit pressed", "loaded"}));
    QVERIFY(_server.requests().isEmpty());
}

// The handshake returns to the list under the overlay, and the save's own end still redraws the list.
void TestAlertContactsBloc::editPressDuringASaveKeepsItsEnd() {
    awaitTask(AlertRepository().getAlertDefinitionsWithMetadata(true));
    _server.clearRequests();
    _server.setAnswer("PUT", contactsPath + "/302", jsonAnswer(200, "{}", 400));
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    Replies replies;
    bloc.add(SubmitEditedAlertContactEvent{contact(302, QStringLiteral("Dana W.")), replies.reply()});
    // Waits for the save's refreshing state, so the press lands while the PUT is still held back.
    QVERIFY(recorder.waitForSize(1));
    bloc.add(AlertContactsEditButtonPress{});
    QVERIFY(recorder.waitForSize(2));
    bloc.add(AlertContactEditComplete{});
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    QTest::qWait(50);
    // Completing the edit returns to refreshing because the save is still running; its end gives
    // the final loaded state.
    QCOMPARE(recorder.states, (QStringList{"refreshing", "edit pressed busy", "refreshing", "loaded"}));
    QCOMPARE(replies.heard, QStringList{"saved"});
    QCOMPARE(cachedNames(), (QStringList{"Operations Desk", "Dana W.", "On-call Technician"}));
}

// A second pull joins the running one: one read, and the overlay goes when it ends.
void TestAlertContactsBloc::pullDuringAReloadJoinsIt() {
    // Builds the load's answer from the demo records, so a delay can be added to it.
    const nlohmann::ordered_json body{
        {"alertDefinitions", demo::devices::alertEntries(QDateTime::currentDateTimeUtc())},
        {"alertContacts", demo::devices::contactRecords()}};
    _server.setAnswer("GET", alertsPath, jsonAnswer(200, QByteArray::fromStdString(body.dump()), 300));
    AlertContactsBloc bloc(std::make_shared<UserRepository>(), std::make_shared<AlertRepository>());
    Recorder recorder(bloc);
    bloc.add(AlertContactsPageDataRefreshEvent{});
    QVERIFY(recorder.waitForSize(1));
    // Added while the first read is held back; it must not start a second read or emit a second
    // refreshing state.
    bloc.add(AlertContactsPageDataRefreshEvent{});
    QVERIFY(recorder.waitForSize(2));
    // Waits longer than the answer is held back, so any state from a second read would have
    // arrived.
    QTest::qWait(400);
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(requestLines(), QStringList{"GET " + alertsPath});
    QCOMPARE(cachedNames(), demoNames);
}

// Runs without a GUI application: the bloc needs only an event loop.
QTEST_GUILESS_MAIN(TestAlertContactsBloc)
#include "test_alert_contacts_bloc.moc"
