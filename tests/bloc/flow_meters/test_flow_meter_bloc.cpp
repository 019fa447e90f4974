#include "bloc/flow_meters/flow_meter_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/flow_meter_data_model.h"
#include "data/repository/device_repository.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "demo_devices_records.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

namespace {

// The path that setAnswer replaces and that meterReads counts. It is built from demo::accountId,
// the same id that initTestCase stores.
const QString metersPath = QStringLiteral("flowmeter/account/%1").arg(demo::accountId);
const QStringList demoMeters{"Lift Station Discharge", "Reservoir Inlet", "Booster Bypass"};

// Turns each bloc state into the text kept in _states. The error state carries both the error kind
// and the user message, so one string comparison checks both.
struct StateName {
    QString operator()(const FlowMetersUnitializedState&) const { return QStringLiteral("uninitialized"); }
    QString operator()(const FlowMetersLoadingState&) const { return QStringLiteral("loading"); }
    QString operator()(const FlowMetersPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const FlowMetersPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const FlowMetersLoadingErrorState& state) const {
        return QStringLiteral("error ") + state.error.kindName() + QLatin1Char(' ') +
               state.error.userMessage();
    }
};

// Reads the shared flow meter cache in order. A meter without a name shows as "null", so it still
// shows up in the comparison instead of vanishing.
QStringList cachedNames() {
    QStringList names;
    for (const std::shared_ptr<FlowMeterDataModel>& each : *bvxdata::bvxFlowMeters)
        names.append(each->name.value_or(QStringLiteral("null")));
    return names;
}

// Builds one cache entry for pre-filling the cache. The id is fixed, and only the name is checked.
std::shared_ptr<FlowMeterDataModel> meter(QString name) {
    auto record = std::make_shared<FlowMeterDataModel>();
    record->id = 9;
    record->name = std::move(name);
    return record;
}

} // namespace

// The flow meters page's state holder over HTTP to the stand-in.
class TestFlowMeterBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loads_data();
    void loads();
    void failedReloadShowsTheError();
    void overlappingReads_data();
    void overlappingReads();

private:
    int meterReads() const;

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    QStringList _states;
};

void TestFlowMeterBloc::initTestCase() {
    if (!startStandinTest(_legacy, _server))
        return;
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveAccountId(demo::accountId));
}

void TestFlowMeterBloc::init() {
    resetToDemo(_server);
    bvxdata::clearAll();
    _states.clear();
}

void TestFlowMeterBloc::cleanup() {
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

int TestFlowMeterBloc::meterReads() const {
    return int(std::count_if(
        _server.requests().cbegin(), _server.requests().cend(),
        [](const StandinRequest& request) { return request.method == "GET" && request.path == metersPath; }));
}

void TestFlowMeterBloc::loads_data() {
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("status"); // 0: the demo's answer
    QTest::addColumn<int>("reads");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("names");

    const QStringList loaded{"loading", "loaded"};
    // With an empty cache, the request event reads once and fills the cache with the three demo
    // meters.
    QTest::newRow("empty cache") << false << false << 0 << 1 << loaded << demoMeters;
    // A filled cache answers the request event with no read at all: zero GETs, and the cache still
    // holds only "Kept".
    QTest::newRow("filled cache") << false << true << 0 << 0 << loaded << QStringList{"Kept"};
    // Before any list was drawn a reload shows the loading view as well.
    QTest::newRow("refresh, filled cache") << true << true << 0 << 1 << loaded << demoMeters;
    // An account without meters: the empty view, not an error.
    QTest::newRow("404") << true << true << 404 << 1 << loaded << QStringList();
    // A 204 with an empty body leads to the loaded state with an empty cache, the same outcome as
    // the 404 row.
    QTest::newRow("204") << false << false << 204 << 1 << loaded << QStringList();
    // A 500 ends in the error state, with the kind and the generic message, and nothing is cached.
    QTest::newRow("500") << false << false << 500 << 1
                         << QStringList{"loading",
                                        "error UnknownError Something went wrong. Please try again."}
                         << QStringList();
}

void TestFlowMeterBloc::loads() {
    QFETCH(bool, refresh);
    QFETCH(bool, cached);
    QFETCH(int, status);
    QFETCH(int, reads);
    QFETCH(QStringList, states);
    QFETCH(QStringList, names);

    // The entry is cached before the bloc exists, so the first event already sees a filled cache.
    if (cached)
        bvxdata::bvxFlowMeters->push_back(meter(QStringLiteral("Kept")));
    if (status != 0)
        _server.setAnswer("GET", metersPath, jsonAnswer(status, status == 204 ? "" : R"({"error":"none"})"));
    FlowMeterBloc bloc(std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>());
    connect(&bloc, &BlocBase::stateChanged, this,
            [this, &bloc] { _states.append(std::visit(StateName{}, bloc.state())); });
    if (refresh)
        bloc.add(FlowMetersPageDataRefreshEvent{});
    else
        bloc.add(FlowMetersPageDataRequestEvent{});
    // Waits up to 10 s for at least as many states as expected, and prints what did arrive on
    // timeout. The exact comparison follows, so extra states still fail.
    QVERIFY2(QTest::qWaitFor([&] { return _states.size() >= states.size(); }, 10000),
             qPrintable(_states.join(" | ")));
    QCOMPARE(_states, states);
    QCOMPARE(meterReads(), reads);
    QCOMPARE(cachedNames(), names);
}

// Meters were shown, the reload fails: the error view all the same, with the meters still cached.
void TestFlowMeterBloc::failedReloadShowsTheError() {
    FlowMeterBloc bloc(std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>());
    connect(&bloc, &BlocBase::stateChanged, this,
            [this, &bloc] { _states.append(std::visit(StateName{}, bloc.state())); });
    bloc.add(FlowMetersPageDataRequestEvent{});
    // The first load must finish before the answer is swapped, so that it still gets the demo
    // list.
    QTRY_COMPARE(_states, (QStringList{"loading", "loaded"}));
    _server.setAnswer("GET", metersPath, jsonAnswer(500, R"({"error":"down"})"));
    bloc.add(FlowMetersPageDataRefreshEvent{});
    // The first load's two states plus refreshing and the error make four.
    QTRY_COMPARE(_states.size(), 4);
    QCOMPARE(_states.mid(2),
             (QStringList{"refreshing", "error UnknownError Something went wrong. Please try again."}));
    QCOMPARE(cachedNames(), demoMeters);
    // There are two reads: the first load and the failed refresh.
    QCOMPARE(meterReads(), 2);
}

void TestFlowMeterBloc::overlappingReads_data() {
    QTest::addColumn<bool>("firstRefresh");
    QTest::addColumn<bool>("secondRefresh");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QStringList>("states");
    // The second joins the first: one read, and the overlay goes when it ends.
    QTest::newRow("two pulls") << true << true << 1 << QStringList{"refreshing", "loaded"};
    // A different request runs once after the running one; this one answers from the cache.
    QTest::newRow("request during a pull")
        << true << false << 1 << QStringList{"refreshing", "loaded", "loading", "loaded"};
    // A refresh posted during a request's read is not joined. It makes its own read afterwards, so
    // there are two GETs and two state pairs.
    QTest::newRow("pull during a request")
        << false << true << 2 << QStringList{"loading", "loaded", "refreshing", "loaded"};
}

// A list is shown (its load forgotten), then two events come while the first one's read runs.
void TestFlowMeterBloc::overlappingReads() {
    QFETCH(bool, firstRefresh);
    QFETCH(bool, secondRefresh);
    QFETCH(int, reads);
    QFETCH(QStringList, states);
    FlowMeterBloc bloc(std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>());
    connect(&bloc, &BlocBase::stateChanged, this,
            [this, &bloc] { _states.append(std::visit(StateName{}, bloc.state())); });
    // For a refresh, a list is loaded and shown first. The logged requests and the recorded states
    // are then cleared, so only the overlap is checked.
    if (firstRefresh) {
        bloc.add(FlowMetersPageDataRequestEvent{});
        QTRY_COMPARE(_states, (QStringList{"loading", "loaded"}));
    }
    _server.clearRequests();
    _states.clear();
    // The 300 ms delay keeps the first read running while the second event is posted.
    _server.setAnswer(
        "GET", metersPath,
        jsonAnswer(200, QByteArray::fromStdString(demo::devices::flowMeterRecords().dump()), 300));
    bloc.add(firstRefresh ? FlowMeterEvent{FlowMetersPageDataRefreshEvent{}}
                          : FlowMeterEvent{FlowMetersPageDataRequestEvent{}});
    // The first recorded state, refreshing or loading, shows that the first event's read has
    // started.
    QTRY_COMPARE(_states.size(), 1);
    bloc.add(secondRefresh ? FlowMeterEvent{FlowMetersPageDataRefreshEvent{}}
                           : FlowMeterEvent{FlowMetersPageDataRequestEvent{}});
    QVERIFY2(QTest::qWaitFor([&] { return _states.size() >= states.size(); }, 10000),
             qPrintable(_states.join(" | ")));
    // Waits past the delayed answer, so any late extra state or extra read fails the exact checks
    // below.
    QTest::qWait(400);
    QCOMPARE(_states, states);
    QCOMPARE(meterReads(), reads);
    QCOMPARE(cachedNames(), demoMeters);
}

QTEST_GUILESS_MAIN(TestFlowMeterBloc)
#include "test_flow_meter_bloc.moc"
