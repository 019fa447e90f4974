/*
 * Drives a DeviceBloc over HTTP against a StandinServer and checks the states it emits, the
 * requests it sends and what lands in the bvxdata caches. makeBloc builds the bloc with fresh
 * repositories and connects its stateChanged signal, so every emitted state is recorded as a short
 * name in _states, and each refreshing state also records its time in _refreshTimes. Tests add
 * events and then poll the recorded names through waitForState, and they count reads from the
 * server's request log. init empties the caches and the recordings before each test. cleanup stops
 * the timer, waits for any load in flight, closes the bloc and only then resets the shared API
 * client.
 */
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QElapsedTimer>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

using namespace devices;

namespace {

// Names each DeviceState alternative as the tests compare it. Error and failure names carry their
// message, so two failures with different text stay distinct in _states.
struct StateName {
    QString operator()(const DeviceUnitializedState&) const { return QStringLiteral("uninitialized"); }
    QString operator()(const DeviceLoadingState&) const { return QStringLiteral("loading"); }
    QString operator()(const DevicesDevicesLoadedState&) const { return QStringLiteral("devices"); }
    QString operator()(const DevicesPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const DevicesPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const DevicesPageValuesRefreshingState&) const { return QStringLiteral("values"); }
    QString operator()(const DevicesLoadingErrorState& state) const {
        return QStringLiteral("error ") + state.error.userMessage();
    }
    QString operator()(const DevicesOperationFailedState& state) const {
        return QStringLiteral("failed ") + state.message;
    }
    // A template overload loses to the exact non-template matches above, so only the alternatives
    // not listed here become "other".
    QString operator()(const auto&) const { return QStringLiteral("other"); }
};

// std::visit calls the StateName overload for whichever alternative the state currently holds.
QString describe(const DeviceState& state) {
    return std::visit(StateName{}, state);
}

// The user message the tests expect in the error and failure states after a route answers 500.
const QString wentWrong = QStringLiteral("Something went wrong. Please try again.");

// Linear search of the shared device cache by id. It returns null when the id is absent, for
// example before any load or after clearAll.
std::shared_ptr<DeviceModel> cachedDevice(qint64 id) {
    for (const std::shared_ptr<DeviceModel>& device : *bvxdata::bvxDevices) {
        if (device->id == id)
            return device;
    }
    return nullptr;
}

} // namespace

// The devices page's state holder over HTTP to the stand-in: first visit, periodic reload, exit, failures.
class TestDeviceBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstVisitLoadsThenValuesOnce();
    void reloadsOncePerIntervalAndARetryKeepsOneTimer();
    void exitStopsTheReloadAndCloseStopsTheTimer();
    void failedFirstLoadThenTicks();
    void failedReloadAfterAGoodLoadIsReportedAndKeepsAlarms_data();
    void failedReloadAfterAGoodLoadIsReportedAndKeepsAlarms();
    void reloadAskedForDuringOneJoinsIt_data();
    void reloadAskedForDuringOneJoinsIt();
    void pressCompletedDuringAReloadKeepsItsOverlay();
    void olderReloadFailingAfterAGoodRetryKeepsTheList();

private:
    DeviceBloc& makeBloc(int intervalMs = 300'000);
    void waitForState(const QString& state, int count = 1);
    int forcedDeviceReads() const;
    int reads(const QString& path) const;
    QStringList requestPaths() const;

    // Answers the bloc's HTTP requests and logs each one, which is what reads() and requestPaths()
    // count.
    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    // One name per stateChanged emission, in emission order, so repeated identical states appear
    // more than once.
    QStringList _states;
    // Milliseconds since _clock started, taken when each refreshing state was emitted; the
    // interval tests measure tick spacing from these.
    QList<qint64> _refreshTimes;
    QElapsedTimer _clock;
    // Owned here so that cleanup can settle and close the bloc before the client is reset.
    std::unique_ptr<DeviceBloc> _bloc;
};

void TestDeviceBloc::initTestCase() {
    startStandinTest(_legacy, _server);
}

// Restarting the clock here means refresh times are measured from this test's start. Clearing the
// caches means cachedDevice finds only what this test loaded.
void TestDeviceBloc::init() {
    resetToDemo(_server);
    storeDemoOperatorIds();
    bvxdata::clearAll();
    _states.clear();
    _refreshTimes.clear();
    _clock.start();
}

// The timer is stopped first so that a tick cannot start a new load while the wait below runs. The
// wait ends once the state is none of the four in-flight states.
void TestDeviceBloc::cleanup() {
    // No handler may outlive the client it is reading through.
    if (_bloc) {
        if (_bloc->refreshTimer())
            _bloc->refreshTimer()->stop();
        QTest::qWaitFor([this] {
            // A closed bloc's state is not read. A default-constructed state is checked in its
            // place.
            const DeviceState& state = _bloc->isClosed() ? DeviceState{} : _bloc->state();
            return !std::holds_alternative<DeviceLoadingState>(state) &&
                   !std::holds_alternative<DevicesDevicesLoadedState>(state) &&
                   !std::holds_alternative<DevicesPageRefreshingState>(state) &&
                   !std::holds_alternative<DevicesPageValuesRefreshingState>(state);
        });
        _bloc->close();
        _bloc.reset();
    }
    // The client is reset only after the bloc is gone, so no pending handler still refers to it.
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

// The default of 300000 ms (five minutes) means no tick fires during an ordinary test. The
// interval is set before any event, so the timer created by the first load uses it.
DeviceBloc& TestDeviceBloc::makeBloc(int intervalMs) {
    auto bloc = std::make_unique<DeviceBloc>(
        std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
        std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
    bloc->refreshIntervalMs = intervalMs;
    DeviceBloc* raw = bloc.get();
    // The lambda reads the state at each emission; `this` as context means the connection ends
    // when either object is destroyed.
    connect(raw, &BlocBase::stateChanged, this, [this, raw] {
        _states.append(describe(raw->state()));
        if (std::holds_alternative<DevicesPageRefreshingState>(raw->state()))
            _refreshTimes.append(_clock.elapsed());
    });
    _bloc = std::move(bloc);
    return *_bloc;
}

// Polls for up to 10 s until the name has been recorded count times. On timeout, the failure text
// lists every recorded state joined by " | ".
void TestDeviceBloc::waitForState(const QString& state, int count) {
    QVERIFY2(QTest::qWaitFor([&] { return _states.count(state) >= count; }, 10000),
             qPrintable(_states.join(QStringLiteral(" | "))));
}

// Each full load reads the devices once, so this count equals the number of loads that reached the
// server.
int TestDeviceBloc::forcedDeviceReads() const {
    return int(
        std::count_if(_server.requests().cbegin(), _server.requests().cend(),
                      [](const StandinRequest& request) { return request.path == "mobile/devices/1"; }));
}

// Matches on path alone, whatever the method.
int TestDeviceBloc::reads(const QString& path) const {
    return int(std::count_if(_server.requests().cbegin(), _server.requests().cend(),
                             [&](const StandinRequest& request) { return request.path == path; }));
}

// Builds "METHOD path" strings in the order the server received them.
QStringList TestDeviceBloc::requestPaths() const {
    QStringList paths;
    for (const StandinRequest& request : _server.requests())
        paths.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return paths;
}

// Devices and locations, then definitions with their alarm marks; the page's values request after.
void TestDeviceBloc::firstVisitLoadsThenValuesOnce() {
    // No timer exists before the first data request.
    DeviceBloc* const bloc = &makeBloc();
    QVERIFY(!bloc->refreshTimer());
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    QCOMPARE(_states, (QStringList{"loading", "devices", "loaded"}));
    // Only the first load's requests are logged at this point.
    QStringList firstThree = requestPaths();
    QCOMPARE(firstThree.size(), 3);
    // The two reads run together, in either order.
    QCOMPARE(QSet<QString>(firstThree.cbegin(), firstThree.cbegin() + 2),
             (QSet<QString>{"GET mobile/devices/1", "GET locations/account/1"}));
    QCOMPARE(firstThree.last(), QStringLiteral("GET mobile/alerts/1"));
    // The load marks the device's alarms but fetches no values; the values event below fetches
    // them.
    QVERIFY(cachedDevice(101) && cachedDevice(101)->alertsActive);
    QVERIFY(!cachedDevice(101)->values);
    // The first load creates and starts the timer with the interval that makeBloc set.
    QVERIFY(bloc->refreshTimer() && bloc->refreshTimer()->isActive());
    QCOMPARE(bloc->refreshTimer()->interval(), 300'000);

    // A values refresh passes through "values" and back to "loaded", and its request comes last.
    bloc->add(DevicesPageValuesDataRefreshEvent{});
    waitForState(QStringLiteral("loaded"), 2);
    QCOMPARE(_states, (QStringList{"loading", "devices", "loaded", "values", "loaded"}));
    QCOMPARE(requestPaths().last(), QStringLiteral("GET mobile/devices/1/values"));
    QVERIFY(cachedDevice(101)->values && !cachedDevice(101)->values->empty());
}

// A tick per interval and none at once; a retry restarts the one timer, so reloads never come closer.
void TestDeviceBloc::reloadsOncePerIntervalAndARetryKeepsOneTimer() {
    // With 1000 ms, the 9/10 bound used below is 900 ms.
    constexpr int interval = 1000;
    DeviceBloc* const bloc = &makeBloc(interval);
    const qint64 requestedAt = _clock.elapsed();
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // Waits half an interval (500 ms) with no refreshing state, showing the first load does not
    // tick immediately.
    QTRY_VERIFY(_clock.elapsed() >= requestedAt + interval / 2);
    QVERIFY(_refreshTimes.isEmpty());
    // The retry restarts the timer, so the first tick is measured from here rather than from the
    // first load.
    const qint64 retriedAt = _clock.elapsed();
    bloc->add(DevicesPageDataRequestEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(_refreshTimes.size() >= 2, 10000);
    // Exactly one QTimer child means the retry reused the timer instead of adding a second one.
    QCOMPARE(bloc->findChildren<QTimer*>().size(), 1);
    // A coarse timer may fire up to 5% early.
    QVERIFY2(_refreshTimes.first() - retriedAt >= interval * 9 / 10,
             qPrintable(QString::number(_refreshTimes.first() - retriedAt)));
    for (int index = 1; index < _refreshTimes.size(); ++index)
        QVERIFY2(_refreshTimes[index] - _refreshTimes[index - 1] >= interval * 9 / 10,
                 qPrintable(QString::number(_refreshTimes[index] - _refreshTimes[index - 1])));
    // Each reload reads the devices again.
    QTRY_VERIFY(forcedDeviceReads() >= 3);
}

// Exit events stop the reload timer and change no state; a later data request restarts the timer;
// close stops it without waiting for events.
void TestDeviceBloc::exitStopsTheReloadAndCloseStopsTheTimer() {
    constexpr int interval = 1000;
    DeviceBloc* const bloc = &makeBloc(interval);
    // Without a timer, and twice: nothing happens.
    bloc->add(DevicesPageExitEvent{});
    bloc->add(DevicesPageExitEvent{});
    QTest::qWait(50);
    QVERIFY(_states.isEmpty());

    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // The second exit finds the timer already stopped.
    bloc->add(DevicesPageExitEvent{});
    bloc->add(DevicesPageExitEvent{});
    QTRY_VERIFY(!bloc->refreshTimer()->isActive());
    const QStringList before = _states;
    // 1.5 intervals (1500 ms) would have allowed a tick if the timer were still running.
    QTest::qWait(interval * 3 / 2);
    QCOMPARE(_states, before);
    QVERIFY(_refreshTimes.isEmpty());

    bloc->add(DevicesPageDataRequestEvent{});
    QTRY_VERIFY(bloc->refreshTimer()->isActive());
    waitForState(QStringLiteral("loaded"), 2);
    // close stops the timer synchronously, so the check right after needs no wait.
    bloc->close();
    QVERIFY(!bloc->refreshTimer()->isActive());
    const int reads = forcedDeviceReads();
    QTest::qWait(interval * 3 / 2);
    QCOMPARE(forcedDeviceReads(), reads);
}

// The timer runs on after a failed first load. A failing tick keeps the error view with the new error and
// no refreshing state; a good one shows the list.
void TestDeviceBloc::failedFirstLoadThenTicks() {
    // Only the locations read fails; the devices read still succeeds.
    _server.setAnswer("GET", QStringLiteral("locations/account/1"), jsonAnswer(500, R"({"error":"down"})"));
    DeviceBloc* const bloc = &makeBloc();
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("error ") + wentWrong);
    QCOMPARE(_states, (QStringList{"loading", "error " + wentWrong}));
    // The timer is started even though the first load ended in an error.
    QVERIFY(bloc->refreshTimer()->isActive());
    const AppError first = std::get<DevicesLoadingErrorState>(bloc->state()).error;

    QTest::qWait(5); // a later timestamp, so the new error is a new state
    bloc->add(DevicesPageDataRefreshEvent{});
    waitForState(QStringLiteral("error ") + wentWrong, 2);
    QCOMPARE(_states, (QStringList{"loading", "error " + wentWrong, "error " + wentWrong}));
    QVERIFY(!(std::get<DevicesLoadingErrorState>(bloc->state()).error == first));

    // Restores the demo answers so the next refresh succeeds.
    _server.clearRoutes();
    demo::installAll(_server);
    bloc->add(DevicesPageDataRefreshEvent{});
    waitForState(QStringLiteral("loaded"));
    QCOMPARE(_states.last(), QStringLiteral("loaded"));
    // A refresh from the error view goes straight to "loaded" without showing the refreshing
    // overlay.
    QVERIFY(!_states.contains(QStringLiteral("refreshing")));
    QVERIFY(cachedDevice(101) && cachedDevice(101)->alertsActive);
}

void TestDeviceBloc::failedReloadAfterAGoodLoadIsReportedAndKeepsAlarms_data() {
    QTest::addColumn<QString>("failingPath");
    QTest::newRow("definitions") << "mobile/alerts/1";
    // The definitions read does not run after a failed locations read.
    QTest::newRow("locations") << "locations/account/1";
}

// The message, then the list; the re-read devices keep their definitions and alarm marks.
void TestDeviceBloc::failedReloadAfterAGoodLoadIsReportedAndKeepsAlarms() {
    // Each row names the one route made to fail after a good first load.
    QFETCH(QString, failingPath);
    DeviceBloc* const bloc = &makeBloc();
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // Kept to show that the reload replaces the cached device object.
    const std::shared_ptr<DeviceModel> before = cachedDevice(101);
    _server.setAnswer("GET", failingPath, jsonAnswer(500, R"({"error":"down"})"));
    // Clears the log so requestPaths() holds only the two reloads' requests.
    _server.clearRequests();

    // Each round adds one "loaded", so the wait counts 2 and then 3 including the first load's.
    for (int round = 1; round <= 2; ++round) {
        bloc->add(DevicesPageDataRefreshEvent{});
        waitForState(QStringLiteral("loaded"), 1 + round);
    }
    const QString failed = "failed Refreshing Devices failed: " + wentWrong;
    // The same text twice still reaches the listener twice.
    QCOMPARE(_states.mid(3), (QStringList{"refreshing", failed, "loaded", "refreshing", failed, "loaded"}));
    const std::shared_ptr<DeviceModel> after = cachedDevice(101);
    // A new device object, yet its definitions and alarm mark survived the failed reload.
    QVERIFY(after && after != before);
    QVERIFY(after->alertsActive);
    QVERIFY(after->alertDefinitions && !after->alertDefinitions->empty());
    QVERIFY(!requestPaths().isEmpty());
    // The definitions are requested only in the row where they are the failing read; a failed
    // locations read stops before them.
    const bool definitionsAsked = requestPaths().contains(QStringLiteral("GET mobile/alerts/1"));
    QCOMPARE(definitionsAsked, failingPath == QStringLiteral("mobile/alerts/1"));
}

void TestDeviceBloc::reloadAskedForDuringOneJoinsIt_data() {
    QTest::addColumn<bool>("byTimer");
    QTest::newRow("second pull") << false;
    QTest::newRow("timer ticks") << true;
}

// A pull or tick while a reload runs sends nothing of its own; the overlay stays until the one reload ends.
void TestDeviceBloc::reloadAskedForDuringOneJoinsIt() {
    // The two rows join a second request by a repeated pull or by timer ticks.
    QFETCH(bool, byTimer);
    DeviceBloc* const bloc = &makeBloc();
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // Slows the last read so that the reload is still running when the second request arrives.
    _server.setAnswer("GET", QStringLiteral("mobile/alerts/1"),
                      jsonAnswer(200, R"({"alertDefinitions":[],"alertContacts":[]})", 600));
    _server.clearRequests();
    bloc->add(DevicesPageDataRefreshEvent{});
    // Waits until the reload has reached its definitions read.
    QTRY_COMPARE(reads(QStringLiteral("mobile/alerts/1")), 1);
    if (byTimer) {
        // A 40 ms timer ticks about five times in the 200 ms wait (200 / 40), all during the one
        // reload.
        bloc->refreshTimer()->start(40);
        QTest::qWait(200);
        bloc->refreshTimer()->stop();
    } else {
        bloc->add(DevicesPageDataRefreshEvent{});
    }
    waitForState(QStringLiteral("loaded"), 2);
    // Gives any reload that was not joined time to appear before the counts are taken.
    QTest::qWait(300);
    QCOMPARE(_states.mid(3), (QStringList{"refreshing", "loaded"}));
    QCOMPARE(forcedDeviceReads(), 1);
    QCOMPARE(reads(QStringLiteral("locations/account/1")), 1);
    QCOMPARE(reads(QStringLiteral("mobile/alerts/1")), 1);
}

// The press's own round trip redraws the list, and the reload still running keeps its overlay up.
void TestDeviceBloc::pressCompletedDuringAReloadKeepsItsOverlay() {
    DeviceBloc* const bloc = &makeBloc();
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // Slows the definitions read so that the press completes while the reload is still running.
    _server.setAnswer("GET", QStringLiteral("mobile/alerts/1"),
                      jsonAnswer(200, R"({"alertDefinitions":[],"alertContacts":[]})", 500));
    bloc->add(DevicesPageDataRefreshEvent{});
    waitForState(QStringLiteral("refreshing"));
    // The press and its completion are queued back to back during the reload.
    bloc->add(DevicesEditDeviceButtonPressEvent{cachedDevice(101), nullptr});
    bloc->add(DevicesEditDeviceButtonPressEventComplete{});
    waitForState(QStringLiteral("loaded"), 2);
    // After the press's redraw, the overlay of the still-running reload is shown again.
    QCOMPARE(_states.last(), QStringLiteral("refreshing"));
    waitForState(QStringLiteral("loaded"), 3);
    QCOMPARE(_states.mid(3), (QStringList{"refreshing", "other", "loaded", "refreshing", "loaded"}));
}

// A tick's reload runs over the error view and fails late; the retry asked for meanwhile runs after it,
// and its list stays.
void TestDeviceBloc::olderReloadFailingAfterAGoodRetryKeepsTheList() {
    // The first load fails on locations, leaving the error view.
    _server.setAnswer("GET", QStringLiteral("locations/account/1"), jsonAnswer(500, R"({"error":"down"})"));
    DeviceBloc* const bloc = &makeBloc();
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("error ") + wentWrong);
    // The same failure, now answering late, so the tick's reload is still pending when the retry
    // is added.
    _server.setAnswer("GET", QStringLiteral("locations/account/1"),
                      jsonAnswer(500, R"({"error":"down"})", 500));
    _server.clearRequests();
    bloc->add(DevicesPageDataRefreshEvent{});
    // The slow reload has reached its locations read.
    QTRY_COMPARE(reads(QStringLiteral("locations/account/1")), 1);
    _server.clearRoutes();
    demo::installAll(_server);
    // A data request while the failing reload still waits; it runs after that reload.
    bloc->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // 700 ms outlasts the 500 ms slow answer, so the older reload's failure has arrived by the
    // check.
    QTest::qWait(700);
    QCOMPARE(_states.last(), QStringLiteral("loaded"));
    QVERIFY(cachedDevice(101));
}

// Builds a main that runs every private slot under a non-GUI application object.
QTEST_GUILESS_MAIN(TestDeviceBloc)
#include "test_device_bloc.moc"
