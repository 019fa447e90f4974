#include "bloc/alert_save/edited_alert_outcome.h"
#include "bloc/alerts/alerts_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "demo_devices_records.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

using namespace alerts;

namespace {

// Gives each state alternative the text the tests compare. The error and failure states append
// their message. The two handshake states append " busy" when their flag is set, so a press
// received during a save reads "pressed busy". std::visit needs an overload for every alternative
// of the variant, so adding a state without one here stops this file compiling.
struct StateName {
    QString operator()(const AlertsUnitializedState&) const { return QStringLiteral("uninitialized"); }
    QString operator()(const AlertsLoadingState&) const { return QStringLiteral("loading"); }
    QString operator()(const AlertsDevicesLoadedState&) const { return QStringLiteral("devices"); }
    QString operator()(const AlertsPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const AlertsPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const AlertsLoadingErrorState& state) const {
        return QStringLiteral("error ") + state.error.userMessage();
    }
    QString operator()(const AlertsOperationFailedState& state) const {
        return QStringLiteral("failed ") + state.message;
    }
    QString operator()(const AlertsEditAlertButtonPressedState& state) const {
        return state.busy ? QStringLiteral("pressed busy") : QStringLiteral("pressed");
    }
    QString operator()(const AlertContactAddedState& state) const {
        return state.busy ? QStringLiteral("contact added busy") : QStringLiteral("contact added");
    }
};

const QString devicesPath = QStringLiteral("mobile/devices/1");
const QString locationsPath = QStringLiteral("locations/account/1");
const QString alertsPath = QStringLiteral("mobile/alerts/1");

// Scans the definitions cache in order for the record whose inner definition has this id. Records
// without an inner definition are skipped, and nullptr comes back when nothing matches, so callers
// verify the result before using it.
std::shared_ptr<AlertDefinitionWithMetadataModel> cachedDefinition(qint64 id) {
    for (const auto& record : *bvxdata::bvxAlertDefinitions) {
        if (record->alertDefinition && record->alertDefinition->id == id)
            return record;
    }
    return nullptr;
}

// Makes one link per contact id with only contactId set, so the bloc receives links that have no
// id of their own. An empty list yields no links, which is how the "all removed" row asks for
// every link to go.
std::vector<std::shared_ptr<AlertContactLinkModel>> linksTo(const QList<qint64>& contacts) {
    std::vector<std::shared_ptr<AlertContactLinkModel>> links;
    for (qint64 contact : contacts) {
        auto link = std::make_shared<AlertContactLinkModel>();
        link->contactId = contact;
        links.push_back(link);
    }
    return links;
}

// "<link id>/<contact id>" of the record's links, sorted.
QStringList linkTexts(const AlertDefinitionWithMetadataModel& record) {
    QStringList texts;
    for (const auto& link : record.alertContacts)
        texts.append(QStringLiteral("%1/%2").arg(link->id.value_or(-1)).arg(link->contactId.value_or(-1)));
    // Sorting makes the comparison independent of the order in which the bloc stores the links.
    texts.sort();
    return texts;
}

} // namespace

// The alerts page's state holder over HTTP to the stand-in: the load, its failures and retry, the refresh
// and its failure report, the handshake events, a close while a read runs, and the save with what its
// editor hears.
class TestAlertsBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadReadsBothListsThenDefinitions_data();
    void loadReadsBothListsThenDefinitions();
    void filledCachesSendNoRequest();
    void retryAfterAFailedLoad();
    void refreshReadsDefinitionsOnly();
    void failedRefreshIsReportedAndKeepsTheCaches();
    void handshakeAndContactEvents();
    void closedDuringALoadEmitsNothing();
    void saveSendsItsRequestsInOrderAndPatchesTheCache_data();
    void saveSendsItsRequestsInOrderAndPatchesTheCache();
    void closedDuringASaveEmitsNothing();
    void lostAnswerOfASaveReloads();
    void handshakeDuringAnOperation_data();
    void handshakeDuringAnOperation();
    void pullDuringAReloadJoinsIt();

private:
    AlertsBloc& makeBloc();
    // What the editor that posted a save hears, as "saved" or "failed <message>".
    SaveReply reply();
    void waitForState(const QString& state, int count = 1);
    QStringList requestPaths() const;
    // The page's data loaded, then the requests forgotten.
    void loadDemo(AlertsBloc& bloc);

    // The server the repositories talk to. Its routes and recorded requests are reset per test in
    // init and in individual tests.
    StandinServer _server;
    // Handed to startStandinTest and kept for the whole run.
    std::optional<QTemporaryDir> _legacy;
    // Names of the emitted states in emission order, appended by the connection made in makeBloc.
    QStringList _states;
    // One entry per outcome passed to a save's reply callback, so a reply delivered twice would
    // show twice.
    QStringList _answers;
    // Sampled at each emission, so after the last state it tells whether the devices were already
    // cached when that state went out.
    bool _devicesCachedAtLastState = false;
    // Owned here rather than in each test, so cleanup can wait on it and close it after the test
    // body returns.
    std::unique_ptr<AlertsBloc> _bloc;
};

void TestAlertsBloc::initTestCase() {
    startStandinTest(_legacy, _server);
}

void TestAlertsBloc::init() {
    resetToDemo(_server);
    awaitTask(SecureStorageService::instance().saveAccountId(demo::accountId));
    bvxdata::clearAll();
    _states.clear();
    _answers.clear();
}

void TestAlertsBloc::cleanup() {
    // No handler may outlive the client it is reading through.
    if (_bloc) {
        (void)QTest::qWaitFor([this] {
            // A closed bloc is not asked for its state; a default-constructed AlertsState is
            // checked in its place.
            const AlertsState& state = _bloc->isClosed() ? AlertsState{} : _bloc->state();
            return !std::holds_alternative<AlertsLoadingState>(state) &&
                   !std::holds_alternative<AlertsDevicesLoadedState>(state) &&
                   !std::holds_alternative<AlertsPageRefreshingState>(state);
        });
        _bloc->close();
        _bloc.reset();
    }
    // Lets queued network callbacks run before the API client they use is reset.
    QTest::qWait(50);
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

AlertsBloc& TestAlertsBloc::makeBloc() {
    _bloc = std::make_unique<AlertsBloc>(
        std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
        std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
    AlertsBloc* raw = _bloc.get();
    // Both the name and the cache flag are taken at the moment of emission, not when the test
    // reads them later.
    connect(raw, &BlocBase::stateChanged, this, [this, raw] {
        _states.append(std::visit(StateName{}, raw->state()));
        _devicesCachedAtLastState = !bvxdata::bvxDevices->empty();
    });
    return *_bloc;
}

// Turns each outcome into one entry: "saved", or "failed " followed by the outcome's message.
SaveReply TestAlertsBloc::reply() {
    return [this](const SaveOutcome& outcome) {
        _answers.append(outcome.saved ? QStringLiteral("saved")
                                      : QStringLiteral("failed ") + outcome.message);
    };
}

// Waits up to 10 seconds for the name to be seen count times. On timeout, the failure message
// lists every state seen so far, joined by " | ".
void TestAlertsBloc::waitForState(const QString& state, int count) {
    QVERIFY2(QTest::qWaitFor([&] { return _states.count(state) >= count; }, 10000),
             qPrintable(_states.join(QStringLiteral(" | "))));
}

QStringList TestAlertsBloc::requestPaths() const {
    QStringList paths;
    for (const StandinRequest& request : _server.requests())
        paths.append(request.path);
    return paths;
}

// Each row gives the path answered with 500 (empty for none) and the exact state list expected.
// For "definitions fail", the device and location reads succeed and "devices" is emitted, then the
// alerts read fails and the error state follows.
void TestAlertsBloc::loadReadsBothListsThenDefinitions_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("states");
    const QString error = QStringLiteral("error Something went wrong. Please try again.");
    QTest::newRow("all answered") << QString() << QStringList{"loading", "devices", "loaded"};
    // Both reads run to their end before the failure shows; the definitions are not asked for.
    QTest::newRow("devices fail") << devicesPath << QStringList{"loading", error};
    QTest::newRow("locations fail") << locationsPath << QStringList{"loading", error};
    QTest::newRow("definitions fail") << alertsPath << QStringList{"loading", "devices", error};
}

void TestAlertsBloc::loadReadsBothListsThenDefinitions() {
    QFETCH(QString, failing);
    QFETCH(QStringList, states);
    if (!failing.isEmpty())
        _server.setAnswer("GET", failing, jsonAnswer(500, R"({"error":"down"})"));
    // The devices answer comes late: a failing location read is reported only once it is in.
    if (failing != devicesPath)
        _server.setAnswer(
            "GET", devicesPath,
            jsonAnswer(200, QByteArray::fromStdString(demo::devices::deviceRecords().dump()), 200));
    makeBloc().add(AlertsPageDataRequestEvent{});
    waitForState(states.last());
    // Once the last expected state arrives, a short extra wait lets any later, unexpected state
    // land in _states before the comparison.
    QTest::qWait(50);
    QCOMPARE(_states, states);
    // When the devices read fails, the devices cache is still empty at the final state; in every
    // other row it is filled before that state.
    QCOMPARE(_devicesCachedAtLastState, failing != devicesPath);
    const QStringList paths = requestPaths();
    // In every row the devices read is recorded before the locations read.
    QCOMPARE(paths.mid(0, 2), (QStringList{devicesPath, locationsPath}));
    const bool listsRead = failing != devicesPath && failing != locationsPath;
    // "locations fail" gives two requests; "definitions fail" gives three, with the alerts path
    // last.
    QCOMPARE(paths.size(), listsRead ? 3 : 2);
    if (listsRead)
        QCOMPARE(paths.last(), alertsPath);
    if (failing.isEmpty()) {
        // The demo answers yield seven definitions.
        QCOMPARE(bvxdata::bvxAlertDefinitions->size(), size_t(7));
        QVERIFY(!bvxdata::bvxLocations->empty());
    }
}

// Every cache already holds one entry, so the bloc passes through loading and devices to loaded
// without sending a single request.
void TestAlertsBloc::filledCachesSendNoRequest() {
    bvxdata::bvxDevices->push_back(std::make_shared<DeviceModel>());
    bvxdata::bvxLocations->push_back(std::make_shared<LocationModel>());
    bvxdata::bvxAlertDefinitions->push_back(
        std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>()));
    makeBloc().add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    QCOMPARE(_states, (QStringList{"loading", "devices", "loaded"}));
    QCOMPARE(requestPaths(), QStringList());
}

void TestAlertsBloc::retryAfterAFailedLoad() {
    _server.setAnswer("GET", alertsPath, jsonAnswer(500, R"({"error":"down"})"));
    AlertsBloc& bloc = makeBloc();
    bloc.add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("error Something went wrong. Please try again."));
    // Dropping all routes and installing the demo answers again removes the 500 answer for the
    // alerts path.
    _server.clearRoutes();
    demo::installAll(_server);
    bloc.add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // The error state does not block a new request event; the second pass repeats the whole load
    // sequence.
    QCOMPARE(_states, (QStringList{"loading", "devices", "error Something went wrong. Please try again.",
                                   "loading", "devices", "loaded"}));
    QCOMPARE(bvxdata::bvxAlertDefinitions->size(), size_t(7));
}

void TestAlertsBloc::refreshReadsDefinitionsOnly() {
    AlertsBloc& bloc = makeBloc();
    bloc.add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // Copy of the cache taken before the refresh, compared after it to show the definitions were
    // stored again.
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> before = bvxdata::bvxAlertDefinitions;
    _server.clearRequests();
    bloc.add(AlertsPageDataRefreshEvent{});
    waitForState(QStringLiteral("loaded"), 2);
    // The first three names belong to the initial load, so mid(3) holds only what the refresh
    // caused.
    QCOMPARE(_states.mid(3), (QStringList{"refreshing", "loaded"}));
    QCOMPARE(requestPaths(), QStringList{alertsPath});
    QVERIFY(bvxdata::bvxAlertDefinitions != before);
}

// The failure comes before the final loaded state, each with its own report; the read changed no cache,
// so the definitions (and the tiles built from them) stay.
void TestAlertsBloc::failedRefreshIsReportedAndKeepsTheCaches() {
    AlertsBloc& bloc = makeBloc();
    bloc.add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> before = bvxdata::bvxAlertDefinitions;
    // The first device and its attached definitions are kept, to show afterwards that a failed
    // refresh leaves the tiles' data in place.
    const auto device = bvxdata::bvxDevices->front();
    const auto attached = device->alertDefinitions;
    _server.setAnswer("GET", alertsPath, jsonAnswer(500, R"({"error":"down"})"));
    bloc.add(AlertsPageDataRefreshEvent{});
    waitForState(QStringLiteral("loaded"), 2);
    // A second failing refresh shows the failure is reported on every refresh, not only the first.
    bloc.add(AlertsPageDataRefreshEvent{});
    waitForState(QStringLiteral("loaded"), 3);
    const QString failed =
        QStringLiteral("failed Refreshing Alerts failed: Something went wrong. Please try again.");
    QCOMPARE(_states.mid(3), (QStringList{"refreshing", failed, "loaded", "refreshing", failed, "loaded"}));
    QCOMPARE(bvxdata::bvxAlertDefinitions, before);
    QCOMPARE(device->alertDefinitions, attached);
    QVERIFY(!device->alertDefinitions->empty());
}

void TestAlertsBloc::handshakeAndContactEvents() {
    // With nothing loaded, each handshake event still ends in "loaded" and sends no request.
    AlertsBloc& bloc = makeBloc();
    const auto definition =
        std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>());
    const auto device = std::make_shared<DeviceModel>();
    bloc.add(AlertsEditAlertButtonPressEvent{definition, device});
    waitForState(QStringLiteral("pressed"));
    // get_if yields null when another state is current, so QVERIFY checks that before the fields
    // are read.
    const auto* pressed = std::get_if<AlertsEditAlertButtonPressedState>(&bloc.state());
    QVERIFY(pressed);
    QCOMPARE(pressed->definition, definition);
    QCOMPARE(pressed->device, device);
    bloc.add(AlertsEditAlertButtonPressEventComplete{});
    bloc.add(AlertContactAddedToAlert{});
    bloc.add(AlertContactsRefreshed{});
    waitForState(QStringLiteral("loaded"), 2);
    QCOMPARE(_states, (QStringList{"pressed", "loaded", "contact added", "loaded"}));
    QCOMPARE(requestPaths(), QStringList());
}

void TestAlertsBloc::closedDuringALoadEmitsNothing() {
    // The definitions answer is delayed (third argument), so close() lands while that read is
    // still in flight.
    _server.setAnswer("GET", alertsPath,
                      jsonAnswer(200, R"({"alertDefinitions": [], "alertContacts": []})", 300));
    // Copy kept to show that the delayed read still wrote the contacts cache after the close.
    const bvxdata::SharedList<AlertContactModel> contactsBefore = bvxdata::bvxAlertContacts;
    AlertsBloc& bloc = makeBloc();
    bloc.add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("devices"));
    bloc.close();
    // Waits well past the delayed answer, so any state emitted after the close would have arrived.
    QTest::qWait(500);
    QCOMPARE(_states, (QStringList{"loading", "devices"}));
    // The read ran on to its end.
    QVERIFY(bvxdata::bvxAlertContacts != contactsBefore);
}

// Clearing the requests and states after the load means later comparisons see only what the next
// event causes.
void TestAlertsBloc::loadDemo(AlertsBloc& bloc) {
    bloc.add(AlertsPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    _server.clearRequests();
    _states.clear();
}

// links are the contact ids the edit keeps, removed the ids whose links are deleted. requests
// lists "METHOD path", plus the body for the link update. replaced tells whether the cache took
// the edited definition. In "link update failing", the definition PUT succeeds, so replaced is
// true; the link PUT fails, so the old links 5011/301 and 5012/302 stay and the editor hears the
// contacts prefix.
void TestAlertsBloc::saveSendsItsRequestsInOrderAndPatchesTheCache_data() {
    QTest::addColumn<QList<qint64>>("links");
    QTest::addColumn<QList<qint64>>("removed");
    QTest::addColumn<QString>("failing"); // "METHOD path" answered 500, the failure told to the editor
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("cachedLinks"); // "<link id>/<contact id>", sorted
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("partly"); // the definition was taken, its contacts not
    const QString update = "PUT mobile/alerts/501";
    const QString linkUpdate = "PUT mobile/alertcontactlinks";
    // Demo definition 501 links contacts 301 and 302.
    QTest::newRow("all removed") << QList<qint64>{} << QList<qint64>{301, 302} << QString()
                                 << QStringList{update, "DELETE mobile/alertcontactlinks/501/301",
                                                "DELETE mobile/alertcontactlinks/501/302"}
                                 << QStringList{} << true << false;
    // All kept contacts go in one PUT body. Afterwards the cache shows each of the three links
    // with link id 0.
    QTest::newRow("one added") << QList<qint64>{301, 302, 303} << QList<qint64>{} << QString()
                               << QStringList{update,
                                              linkUpdate + R"( {"alertId":501,"contactIds":[301,302,303]})"}
                               << QStringList{"0/301", "0/302", "0/303"} << true << false;
    // The definition PUT fails, so the old definition stays; the link update is still sent and
    // cached, and the editor hears the plain failure without the contacts prefix.
    QTest::newRow("update failing, links succeeding")
        << QList<qint64>{301, 302, 303} << QList<qint64>{} << update
        << QStringList{update, linkUpdate + R"( {"alertId":501,"contactIds":[301,302,303]})"}
        << QStringList{"0/301", "0/302", "0/303"} << false << false;
    QTest::newRow("link update failing")
        << QList<qint64>{301, 302, 303} << QList<qint64>{} << linkUpdate
        << QStringList{update, linkUpdate + R"( {"alertId":501,"contactIds":[301,302,303]})"}
        << QStringList{"5011/301", "5012/302"} << true << true;
    // The service still links 301: the rebuilt list gets it back.
    QTest::newRow("a delete failing")
        << QList<qint64>{302} << QList<qint64>{301} << "DELETE mobile/alertcontactlinks/501/301"
        << QStringList{update, linkUpdate + R"( {"alertId":501,"contactIds":[302]})",
                       "DELETE mobile/alertcontactlinks/501/301"}
        << QStringList{"0/301", "0/302"} << true << true;
}

// The exact requests in order, the cache after them, and what the editor hears: the update's failure, or
// that the definition was saved but its contacts were not. The page itself shows no failure. An updated
// definition takes the cached one's place and keeps its alarm mark.
void TestAlertsBloc::saveSendsItsRequestsInOrderAndPatchesTheCache() {
    QFETCH(QList<qint64>, links);
    QFETCH(QList<qint64>, removed);
    QFETCH(QString, failing);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, cachedLinks);
    QFETCH(bool, replaced);
    QFETCH(bool, partly);
    AlertsBloc& bloc = makeBloc();
    loadDemo(bloc);
    const std::shared_ptr<AlertDefinitionWithMetadataModel> record = cachedDefinition(501);
    QVERIFY(record);
    const std::shared_ptr<AlertDefinitionModel> before = record->alertDefinition;
    QVERIFY(before->alertsActive);
    auto edited = std::make_shared<AlertDefinitionModel>(*before);
    edited->name = QStringLiteral("Edited");
    edited->alertsActive = false;
    // Each failure answers with a body of its own, so the report shows which request it was.
    const QString failureBody = QStringLiteral(R"({"on":"%1"})").arg(failing);
    // The first space splits the row's text into the method and the path for the failing route.
    if (!failing.isEmpty())
        _server.setAnswer(failing.section(' ', 0, 0).toLatin1(), failing.section(' ', 1),
                          jsonAnswer(500, failureBody.toUtf8()));

    // The edit is sent as the edited definition, the links to keep, the contact ids to remove, and
    // the reply callback.
    bloc.add(SubmitEditedAlertEvent{edited, linksTo(links),
                                    std::vector<qint64>(removed.begin(), removed.end()), reply()});
    waitForState(QStringLiteral("loaded"));
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    // The text the bloc reports for a 500 answer, ending in that row's body.
    const QString failure = QStringLiteral("HTTP request failed [bad response]\nError: ") + failureBody;
    // For "a delete failing", partly is true, so the editor hears "failed " +
    // contactsNotUpdatedPrefix + the failure whose body names "DELETE
    // mobile/alertcontactlinks/501/301".
    QCOMPARE(_answers, QStringList{failing.isEmpty() ? QStringLiteral("saved")
                                   : partly          ? "failed " + contactsNotUpdatedPrefix + failure
                                                     : "failed " + failure});
    QStringList sent;
    for (const StandinRequest& request : _server.requests()) {
        // Only the link update carries a compared body; the delete paths have more segments and do
        // not match.
        const bool withBody = request.path == QLatin1String("mobile/alertcontactlinks");
        sent.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path +
                    (withBody ? QLatin1Char(' ') + QString::fromUtf8(request.body) : QString()));
    }
    QCOMPARE(sent, requests);
    // The same record object stays in the cache; only its inner definition and links are changed.
    QCOMPARE(cachedDefinition(501), record);
    QCOMPARE(record->alertDefinition, replaced ? edited : before);
    QCOMPARE(record->alertDefinition->name, std::optional<QString>(replaced ? "Edited" : *before->name));
    // edited turned alertsActive off, yet the cached definition still reports it on. When replaced
    // is true the cached definition is edited itself, so the bloc has set the flag on that object.
    QVERIFY(record->alertDefinition->alertsActive);
    QCOMPARE(linkTexts(*record), cachedLinks);
}

// Its requests and cache patches run to their end and the editor still hears the outcome; no state follows
// the close.
void TestAlertsBloc::closedDuringASaveEmitsNothing() {
    AlertsBloc& bloc = makeBloc();
    loadDemo(bloc);
    // The definition PUT is delayed, so close() arrives while the save runs.
    _server.setAnswer("PUT", QStringLiteral("mobile/alerts/501"), jsonAnswer(200, "{}", 300));
    const std::shared_ptr<AlertDefinitionWithMetadataModel> record = cachedDefinition(501);
    auto edited = std::make_shared<AlertDefinitionModel>(*record->alertDefinition);
    bloc.add(SubmitEditedAlertEvent{edited, linksTo({303}), {}, reply()});
    waitForState(QStringLiteral("refreshing"));
    bloc.close();
    // Two requests are expected: the definition PUT and the link PUT.
    QVERIFY(QTest::qWaitFor([this] { return _server.requests().size() == 2; }, 5000));
    QTRY_COMPARE(_answers, QStringList{"saved"});
    QTest::qWait(100);
    QCOMPARE(_states, QStringList{"refreshing"});
    QCOMPARE(record->alertDefinition, edited);
    // The single link to 303 replaced the demo links to 301 and 302.
    QCOMPARE(linkTexts(*record), QStringList{"0/303"});
}

// The link request may have been made: the editor hears the failure and the definitions are read again.
void TestAlertsBloc::lostAnswerOfASaveReloads() {
    AlertsBloc& bloc = makeBloc();
    loadDemo(bloc);
    StandinAnswer dropped;
    dropped.dropConnection = true;
    _server.setAnswer("PUT", QStringLiteral("mobile/alertcontactlinks"), dropped);
    auto edited = std::make_shared<AlertDefinitionModel>(*cachedDefinition(501)->alertDefinition);
    bloc.add(SubmitEditedAlertEvent{edited, linksTo({303}), {}, reply()});
    waitForState(QStringLiteral("loaded"), 2);
    // After the save's own refreshing and loaded, a reload of the definitions adds a second pair.
    QCOMPARE(_states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    QCOMPARE(_answers,
             QStringList{"failed " + contactsNotUpdatedPrefix + "HTTP request failed [connection error]"});
    // That reload is the only alerts read and the last request sent.
    QCOMPARE(requestPaths().count(alertsPath), 1);
    QCOMPARE(requestPaths().last(), alertsPath);
}

// Four rows crossing the running operation (save or reload) with the handshake sent during it.
void TestAlertsBloc::handshakeDuringAnOperation_data() {
    QTest::addColumn<bool>("save");    // else a reload runs
    QTest::addColumn<bool>("contact"); // the editor's contact relay, else the settings handshake
    QTest::newRow("settings press during a save") << true << false;
    QTest::newRow("contact picked during a save") << true << true;
    QTest::newRow("settings press during a reload") << false << false;
    QTest::newRow("contact picked during a reload") << false << true;
}

// The handshake returns to the list under the overlay; the operation's own end still reaches the page.
void TestAlertsBloc::handshakeDuringAnOperation() {
    QFETCH(bool, save);
    QFETCH(bool, contact);
    AlertsBloc& bloc = makeBloc();
    loadDemo(bloc);
    const std::shared_ptr<AlertDefinitionWithMetadataModel> record = cachedDefinition(501);
    auto edited = std::make_shared<AlertDefinitionModel>(*record->alertDefinition);
    edited->name = QStringLiteral("Edited");
    if (save) {
        // Both operations' answers are delayed, so the handshake arrives while "refreshing" is
        // shown.
        _server.setAnswer("PUT", QStringLiteral("mobile/alerts/501"), jsonAnswer(200, "{}", 400));
        bloc.add(SubmitEditedAlertEvent{edited, {}, {}, reply()});
    } else {
        // The reload answer is built from the demo entries stamped with the current time.
        const nlohmann::ordered_json body{
            {"alertDefinitions", demo::devices::alertEntries(QDateTime::currentDateTimeUtc())},
            {"alertContacts", demo::devices::contactRecords()}};
        _server.setAnswer("GET", alertsPath, jsonAnswer(200, QByteArray::fromStdString(body.dump()), 400));
        bloc.add(AlertsPageDataRefreshEvent{});
    }
    waitForState(QStringLiteral("refreshing"));
    // Because an operation is running, the relayed state carries the busy flag.
    const QString relayed = contact ? QStringLiteral("contact added busy") : QStringLiteral("pressed busy");
    if (contact)
        bloc.add(AlertContactAddedToAlert{});
    else
        bloc.add(AlertsEditAlertButtonPressEvent{record, bvxdata::bvxDevices->front()});
    waitForState(relayed);
    if (contact)
        bloc.add(AlertContactsRefreshed{});
    else
        bloc.add(AlertsEditAlertButtonPressEventComplete{});
    waitForState(QStringLiteral("loaded"));
    QTest::qWait(50);
    // When the handshake ends, "refreshing" is shown again until the operation ends, and then
    // "loaded" appears once.
    QCOMPARE(_states, (QStringList{"refreshing", relayed, "refreshing", "loaded"}));
    if (save) {
        QCOMPARE(_answers, QStringList{"saved"});
        QCOMPARE(cachedDefinition(501)->alertDefinition, edited);
    } else {
        QCOMPARE(requestPaths(), QStringList{alertsPath});
    }
}

// A second pull joins the running one: one read, and the overlay goes when it ends.
void TestAlertsBloc::pullDuringAReloadJoinsIt() {
    AlertsBloc& bloc = makeBloc();
    loadDemo(bloc);
    const nlohmann::ordered_json body{
        {"alertDefinitions", demo::devices::alertEntries(QDateTime::currentDateTimeUtc())},
        {"alertContacts", demo::devices::contactRecords()}};
    _server.setAnswer("GET", alertsPath, jsonAnswer(200, QByteArray::fromStdString(body.dump()), 300));
    bloc.add(AlertsPageDataRefreshEvent{});
    waitForState(QStringLiteral("refreshing"));
    // Sent while the first refresh is still waiting on its delayed answer.
    bloc.add(AlertsPageDataRefreshEvent{});
    waitForState(QStringLiteral("loaded"));
    // Waits past the delay, so a second read or a second "loaded" would show.
    QTest::qWait(400);
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(requestPaths(), QStringList{alertsPath});
}

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestAlertsBloc)
#include "test_alerts_bloc.moc"
