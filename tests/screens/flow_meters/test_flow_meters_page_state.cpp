#include "bloc/flow_meters/flow_meter_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/flow_meter_data_model.h"
#include "demo_data.h"
#include "demo_devices_records.h"
#include "screens/flow_meters/flow_meters_page_state.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

namespace {

const QString metersPath = QStringLiteral("flowmeter/account/%1").arg(demo::accountId);

struct StateName {
    QString operator()(const FlowMetersUnitializedState&) const { return QStringLiteral("uninitialized"); }
    QString operator()(const FlowMetersLoadingState&) const { return QStringLiteral("loading"); }
    QString operator()(const FlowMetersPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const FlowMetersPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const FlowMetersLoadingErrorState&) const { return QStringLiteral("error"); }
};

// The page's states in order, each with whether the overlay showed and how many tiles there were.
class Recorder : public QObject {
public:
    explicit Recorder(FlowMetersPageState& page) {
        // Connected after the page, which makes its state holder on the first call: the listener and the
        // publishing have run when this records.
        connect(&page.bloc(), &BlocBase::stateChanged, this, [this, &page] {
            states.append(QStringLiteral("%1 %2%3")
                              .arg(std::visit(StateName{}, page.bloc().state()))
                              .arg(page.tiles()->rowCount())
                              .arg(page.refreshing() ? QStringLiteral(" overlay") : QString()));
        });
    }

    bool waitForSize(qsizetype size) {
        return QTest::qWaitFor([&] { return states.size() >= size; }, 10000);
    }

    QStringList states;
};

} // namespace

// The flow meters page's controller over HTTP to the stand-in's demo meters.
class TestFlowMetersPageState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstVisit_data();
    void firstVisit();
    void retryAsksTheService();
    void retryAfterAFailedFirstLoadShowsLoading();
    void pullDuringAReloadJoinsIt();

private:
    int meterReads() const;

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
};

void TestFlowMetersPageState::initTestCase() {
    if (!startStandinTest(_legacy, _server))
        return;
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveAccountId(demo::accountId));
}

void TestFlowMetersPageState::init() {
    resetToDemo(_server);
    bvxdata::clearAll();
}

void TestFlowMetersPageState::cleanup() {
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

int TestFlowMetersPageState::meterReads() const {
    return int(std::count_if(_server.requests().cbegin(), _server.requests().cend(),
                             [](const StandinRequest& request) { return request.path == metersPath; }));
}

void TestFlowMetersPageState::firstVisit_data() {
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("status"); // 0: the demo's meters
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("reads");

    QTest::newRow("empty cache: two reads")
        << false << 0 << QStringList{"loading 0", "loaded 3", "refreshing 3 overlay", "loaded 3"} << 2;
    // The cached meter shows at once, then the service's behind the overlay.
    QTest::newRow("filled cache: one read")
        << true << 0 << QStringList{"loading 0", "loaded 1", "refreshing 1 overlay", "loaded 3"} << 1;
    QTest::newRow("no meters") << false << 404
                               << QStringList{"loading 0", "loaded 0", "refreshing 0 overlay", "loaded 0"}
                               << 2;
}

void TestFlowMetersPageState::firstVisit() {
    QFETCH(bool, cached);
    QFETCH(int, status);
    QFETCH(QStringList, states);
    QFETCH(int, reads);

    if (cached)
        bvxdata::bvxFlowMeters->push_back(std::make_shared<FlowMeterDataModel>());
    if (status != 0)
        _server.setAnswer("GET", metersPath, jsonAnswer(status, R"({"error":"none"})"));
    FlowMetersPageState page;
    QCOMPARE(page.title(), QStringLiteral("Brenvox Flow Meters"));
    QCOMPARE(page.loadingSteps(), QStringList{"Flow Meters"});
    QCOMPARE(page.refreshingText(), QStringLiteral("Refreshing Flow Meter Data..."));
    Recorder recorder(page);
    page.start();
    QVERIFY2(recorder.waitForSize(states.size()), qPrintable(recorder.states.join(" | ")));
    QTest::qWait(50); // and no further reload
    QCOMPARE(recorder.states, states);
    QCOMPARE(meterReads(), reads);
    QCOMPARE(page.empty(), page.tiles()->rowCount() == 0);
    QCOMPARE(page.empty(), status == 404);
}

// A reload that fails after meters were shown gives the error view; its retry reads from the service
// although the meters are cached, and makes no extra reload after it.
void TestFlowMetersPageState::retryAsksTheService() {
    FlowMetersPageState page;
    Recorder recorder(page);
    page.start();
    QVERIFY2(recorder.waitForSize(4), qPrintable(recorder.states.join(" | ")));
    _server.setAnswer("GET", metersPath, jsonAnswer(500, R"({"error":"down"})"));
    page.refresh();
    QTRY_COMPARE(page.phase(), ListPageController::Phase::Error);
    QCOMPARE(bvxdata::bvxFlowMeters->size(), size_t(3));

    _server.clearRoutes();
    demo::installAll(_server);
    page.retry();
    QVERIFY2(recorder.waitForSize(8), qPrintable(recorder.states.join(" | ")));
    QTest::qWait(50);
    QCOMPARE(recorder.states.mid(4),
             (QStringList{"refreshing 3 overlay", "error 3", "refreshing 3 overlay", "loaded 3"}));
    QCOMPARE(meterReads(), 4);
    QCOMPARE(page.phase(), ListPageController::Phase::Content);
}

// No list was drawn yet: the retry's read shows the loading view, not the empty view under the overlay.
void TestFlowMetersPageState::retryAfterAFailedFirstLoadShowsLoading() {
    _server.setAnswer("GET", metersPath, jsonAnswer(500, R"({"error":"down"})"));
    FlowMetersPageState page;
    Recorder recorder(page);
    page.start();
    QVERIFY2(recorder.waitForSize(2), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(page.phase(), ListPageController::Phase::Error);
    _server.setAnswer(
        "GET", metersPath,
        jsonAnswer(200, QByteArray::fromStdString(demo::devices::flowMeterRecords().dump()), 300));
    page.retry();
    QVERIFY2(recorder.waitForSize(3), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(page.phase(), ListPageController::Phase::Loading);
    QVERIFY(!page.refreshing());
    // The first list drawn is followed by the one reload of a first visit.
    QVERIFY2(recorder.waitForSize(6), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states.mid(2),
             (QStringList{"loading 0", "loaded 3", "refreshing 3 overlay", "loaded 3"}));
}

// The first visit's reload fails late; a pull during it sends no read of its own. The retry's list then
// stays: no older read is left to fail over it.
void TestFlowMetersPageState::pullDuringAReloadJoinsIt() {
    const QByteArray meters = QByteArray::fromStdString(demo::devices::flowMeterRecords().dump());
    int calls = 0;
    bool failFast = true;
    _server.setHandler(
        "GET", QRegularExpression(QRegularExpression::escape(metersPath)), [&](const StandinRequest&) {
            ++calls;
            if (calls == 2)
                return jsonAnswer(500, R"({"error":"late"})", 600);
            return calls > 2 && failFast ? jsonAnswer(500, R"({"error":"down"})") : jsonAnswer(200, meters);
        });
    FlowMetersPageState page;
    Recorder recorder(page);
    page.start();
    QVERIFY2(recorder.waitForSize(3), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states.last(), QStringLiteral("refreshing 3 overlay"));
    page.refresh();
    QTest::qWait(100);
    QCOMPARE(meterReads(), 2);
    QVERIFY(page.refreshing());
    QTRY_COMPARE(page.phase(), ListPageController::Phase::Error);
    failFast = false;
    page.retry();
    QTRY_COMPARE(page.phase(), ListPageController::Phase::Content);
    QTest::qWait(800);
    QCOMPARE(page.phase(), ListPageController::Phase::Content);
    QCOMPARE(page.tiles()->rowCount(), 3);
    QCOMPARE(meterReads(), 3);
}

QTEST_GUILESS_MAIN(TestFlowMetersPageState)
#include "test_flow_meters_page_state.moc"
