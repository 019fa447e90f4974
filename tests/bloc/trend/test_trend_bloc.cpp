/*
 * Exercises TrendBloc through HmiRepository against the StandinServer: loading the saved graphs,
 * loading the selected graph's series samples over a period, saving, and resetting. Road records
 * each state's name in order; with followsRoad it also answers each state with the event the trend
 * page would add next, so one starting event plays out the whole sequence. init stores account id
 * 5, which appears in the saved-graphs path, and builds a new repository; cleanup drops the
 * repository and wipes storage. Several tests use answer delays to order overlapping requests and
 * check that an older or reset load does not overwrite newer results.
 */
#include "bloc/trend/trend_bloc.h"
#include "data/api/brenvox_api_client.h"
#include "data/repository/hmi_repository.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/standin_answers.h"

// Registered so StandinAnswer can be a QTest data column in savedGraphAnswers_data and saves_data.
Q_DECLARE_METATYPE(StandinAnswer)

namespace {

// The account id saved in init; graphOf gives every graph this account.
constexpr qint64 account = 5;
// The saved-graphs read for account 5.
const QString savedGraphsPath = QStringLiteral("hmi/savedtrends/5");

// Names are looked up by the variant's index, so their order must follow the order of TrendState's
// alternatives. A failed save appends its errorMessage, e.g. "save failed: Get user failed with
// HTTP code 204".
QString stateName(const TrendState& state) {
    static const QStringList names{"uninitialized", "graphs loaded", "empty", "load data",
                                   "loading",       "loaded",        "saved", "save failed"};
    QString name = names.at(int(state.index()));
    if (const auto* failed = std::get_if<TrendFailedSavedGraphState>(&state))
        name += QStringLiteral(": ") + failed->errorMessage;
    return name;
}

QString seriesPath(qint64 deviceId, qint64 channelId) {
    // E.g. seriesPath(101, 2) gives "device/101/channel/2/trend/".
    return QStringLiteral("device/%1/channel/%2/trend/").arg(deviceId).arg(channelId);
}

// A series answer whose samples are the given values, one a minute from 10:00 UTC.
QByteArray seriesBody(qint64 channelNumber, const QList<double>& values) {
    // ordered_json keeps the keys in insertion order, so the dumped body has value before
    // timestamp.
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (qsizetype index = 0; index < values.size(); ++index)
        samples.push_back(
            {{"value", values[index]},
             {"timestamp",
              QStringLiteral("2024-03-01T10:%1:00Z").arg(index, 2, 10, QLatin1Char('0')).toStdString()}});
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"channelNumber", channelNumber}, {"channelData", samples}}.dump());
}

// One TrendSeriesModel per (device, channel) pair, in the given order. The id keeps the model's
// default, which saves expects to be -1 wherever nothing sets it.
std::shared_ptr<SavedTrendGraphModel> graphOf(QString name, QList<std::pair<qint64, qint64>> channels) {
    auto graph = std::make_shared<SavedTrendGraphModel>();
    graph->name = std::move(name);
    graph->accountId = account;
    for (const auto& [deviceId, channelId] : channels) {
        auto series = std::make_shared<TrendSeriesModel>();
        series->deviceId = deviceId;
        series->channelId = channelId;
        series->color = QColor::fromRgba(0xFF2196F3);
        graph->seriesList.push_back(series);
    }
    return graph;
}

// The graph names in list order, for comparison against expected QStringLists.
QStringList namesOf(const std::vector<std::shared_ptr<SavedTrendGraphModel>>& graphs) {
    QStringList names;
    for (const auto& graph : graphs)
        names.append(graph->name);
    return names;
}

// The states in order; with followsRoad it also posts what the trend page's listener and view post, with
// a fixed period.
class Road : public QObject {
public:
    // Without followsRoad the Road only records states, so a test sees just what its own events
    // cause.
    explicit Road(TrendBloc& bloc, bool followsRoad = false) : _bloc(bloc) {
        connect(&bloc, &BlocBase::stateChanged, this, [this, followsRoad] {
            states.append(stateName(_bloc.state()));
            if (followsRoad)
                follow();
        });
    }

    bool waitFor(const QString& state) {
        return QTest::qWaitFor([&] { return !states.isEmpty() && states.last() == state; }, 10000);
    }

    // A fixed period: end is 2024-03-02 10:00 UTC and start is 86400 s earlier, 2024-03-01 10:00
    // UTC, which is the DateStart that roadsFromUnitialized checks.
    const QDateTime end = QDateTime(QDate(2024, 3, 2), QTime(10, 0), Qt::UTC);
    const QDateTime start = end.addSecs(-86400);
    QStringList states;

private:
    // Answers each state with the event the page would add next; a save or failed save restarts
    // from TrendUnitializedEvent with the selection kept. "empty", "loading" and "loaded" add
    // nothing, so the road stops there.
    void follow() {
        const TrendState& state = _bloc.state();
        if (std::holds_alternative<TrendUnitializedState>(state))
            _bloc.add(TrendRequestLoadSavedTrendGraphsEvent{});
        else if (std::holds_alternative<TrendGraphsLoadedState>(state))
            _bloc.add(TrendSavedTrendGraphsLoadedEvent{});
        else if (std::holds_alternative<TrendLoadGraphDataState>(state))
            _bloc.add(TrendLoadGraphDataEvent{start, end});
        else if (std::holds_alternative<TrendSavedGraphState>(state) ||
                 std::holds_alternative<TrendFailedSavedGraphState>(state))
            _bloc.add(TrendUnitializedEvent{false});
    }

    TrendBloc& _bloc;
};

} // namespace

class TestTrendBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roadsFromUnitialized_data();
    void roadsFromUnitialized();
    void savedGraphAnswers_data();
    void savedGraphAnswers();
    void failedSeriesIsKeptEmptyInOrder();
    void newerLoadOvertakesASlowOne();
    void loadKeepsToTheSeriesItStartedWith();
    void resetDropsLateAnswers();
    void saves_data();
    void saves();
    void doublePressSavesOnce();

private:
    // Every request the server saw, as "METHOD path", e.g. "GET hmi/savedtrends/5", in arrival
    // order.
    QStringList requestPaths() const;

    StandinServer _server;
    // Rebuilt in init for each test, so no test sees another's repository.
    std::unique_ptr<HmiRepository> _repository;
};

void TestTrendBloc::initTestCase() {
    // Without the test keyring the server is not started.
    if (!useTestKeyring())
        return;
    // A zero result fails the whole case before any test runs.
    QVERIFY(_server.listenOnLoopback() != 0);
}

void TestTrendBloc::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    _server.clearRequests();
    // Saved before every test; the no-account row of savedGraphAnswers deletes it again.
    awaitTask(SecureStorageService::instance().saveAccountId(account));
    _repository = std::make_unique<HmiRepository>();
}

void TestTrendBloc::cleanup() {
    _repository.reset();
    awaitTask(SecureStorageService::instance().deleteAll());
    BrenvoxApiClient::resetForTests();
}

QStringList TestTrendBloc::requestPaths() const {
    QStringList paths;
    for (const StandinRequest& request : _server.requests())
        paths.append(QString::fromLatin1(request.method) + u' ' + request.path);
    return paths;
}

// With the selection kept, the road goes on to load the selected graph's one series; with it
// cleared, the road stops at "empty" after the saved-graphs read alone.
void TestTrendBloc::roadsFromUnitialized_data() {
    QTest::addColumn<bool>("clearSelection");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("requests");

    QTest::newRow("selection kept") << false
                                    << QStringList{"uninitialized", "graphs loaded", "load data", "loading",
                                                   "loaded"}
                                    << QStringList{"GET " + savedGraphsPath, "GET " + seriesPath(101, 2)};
    QTest::newRow("selection cleared") << true << QStringList{"uninitialized", "graphs loaded", "empty"}
                                       << QStringList{"GET " + savedGraphsPath};
}

// The page's road from TrendUnitializedEvent, as a trend action or the "Graphs" entry starts it.
void TestTrendBloc::roadsFromUnitialized() {
    QFETCH(bool, clearSelection);
    QFETCH(QStringList, states);
    QFETCH(QStringList, requests);
    // The fixture supplies the two saved graph names checked below.
    _server.setAnswer("GET", savedGraphsPath, jsonAnswer(200, fixture("hmi", "saved_graphs.json")));
    _server.setAnswer("GET", seriesPath(101, 2), jsonAnswer(200, seriesBody(2, {2500.0})));

    TrendBloc bloc(*_repository);
    Road road(bloc, true);
    // Set before the event, so clearSelection decides whether this graph survives the road.
    bloc.selectedGraph = graphOf(QStringLiteral("Unsaved"), {{101, 2}});
    bloc.add(TrendUnitializedEvent{clearSelection});
    QVERIFY(road.waitFor(states.last()));
    QCOMPARE(road.states, states);
    QCOMPARE(requestPaths(), requests);
    QCOMPARE(namesOf(bloc.savedGraphs), (QStringList{"Lift station overview", "Nothing yet"}));
    QCOMPARE(bool(bloc.selectedGraph), !clearSelection);
    if (!clearSelection) {
        // One series with the single 2500 sample served for device 101, channel 2.
        QCOMPARE(bloc.seriesValues->size(), size_t(1));
        QCOMPARE(bloc.seriesValues->at(0).channelData.at(0).value, 2500.0);
        // The period goes out in UTC, as the repository sends it.
        QCOMPARE(_server.requests().last().query.queryItemValue("selectedPeriod.DateStart"),
                 QStringLiteral("2024-03-01T10:00:00.000Z"));
    }
}

// Rows: a good array replaces the previous list, an empty array clears it, and a failed read, a
// non-array body or one unreadable element keeps it. The last column counts the expected log
// lines.
void TestTrendBloc::savedGraphAnswers_data() {
    QTest::addColumn<bool>("accountStored");
    QTest::addColumn<StandinAnswer>("answer");
    QTest::addColumn<QStringList>("graphs");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("lines");

    const QStringList previous{"Previous"};
    QTest::newRow("graphs") << true << jsonAnswer(200, fixture("hmi", "saved_graphs.json"))
                            << QStringList{"Lift station overview", "Nothing yet"} << 1 << 0;
    QTest::newRow("empty array clears") << true << jsonAnswer(200, "[]") << QStringList() << 1 << 0;
    QTest::newRow("failed read keeps")
        << true << jsonAnswer(500, R"({"error":"down"})") << previous << 1 << 0;
    QTest::newRow("not an array keeps") << true << jsonAnswer(200, R"({"graphs":[]})") << previous << 1 << 1;
    QTest::newRow("unreadable element keeps all")
        << true
        << jsonAnswer(200, R"([{"seriesList":[],"name":"Fine","id":3,"accountId":5,"editRoleId":0,)"
                           R"("viewRoleId":0,"createdByUserId":1},{"name":"No series"}])")
        << previous << 1 << 1;
    // With no stored account id, the bloc sends no request and keeps the list, logging one line.
    QTest::newRow("no account id: no request") << false << jsonAnswer(200, "[]") << previous << 0 << 1;
}

void TestTrendBloc::savedGraphAnswers() {
    QFETCH(bool, accountStored);
    QFETCH(StandinAnswer, answer);
    QFETCH(QStringList, graphs);
    QFETCH(int, requests);
    QFETCH(int, lines);
    if (!accountStored)
        awaitTask(SecureStorageService::instance().deleteAll());
    // Each row serves its own answer for the saved-graphs read.
    _server.setAnswer("GET", savedGraphsPath, answer);
    // Nothing else may be asked for, "hmi/savedtrends/0" least of all.
    _server.setHandler("GET", QRegularExpression(".*"),
                       [](const StandinRequest&) { return StandinAnswer{}; });

    TrendBloc bloc(*_repository);
    // Prefilled so a row can show whether a failure kept the earlier list.
    bloc.savedGraphs = {graphOf(QStringLiteral("Previous"), {})};
    Road road(bloc);
    const LogCapture log(QStringLiteral("TrendBloc: "));
    bloc.add(TrendRequestLoadSavedTrendGraphsEvent{});
    QVERIFY(road.waitFor(QStringLiteral("graphs loaded")));
    // A single state: the event is added directly and this Road does not follow, so nothing comes
    // before "graphs loaded".
    QCOMPARE(road.states, QStringList{"graphs loaded"});
    QCOMPARE(namesOf(bloc.savedGraphs), graphs);
    // One request, or none when no account id was stored.
    QCOMPARE(requestPaths(), requests ? QStringList{"GET " + savedGraphsPath} : QStringList());
    QCOMPARE(log.lines().size(), lines);
}

// Four series: the second fails with a 500, the third answers channel 70 for channel id 7, and the
// fourth has no samples.
void TestTrendBloc::failedSeriesIsKeptEmptyInOrder() {
    _server.setAnswer("GET", seriesPath(101, 1), jsonAnswer(200, seriesBody(1, {100.0, 200.0})));
    _server.setAnswer("GET", seriesPath(101, 2), jsonAnswer(500, R"({"error":"down"})"));
    _server.setAnswer("GET", seriesPath(102, 7), jsonAnswer(200, seriesBody(70, {300.0})));
    _server.setAnswer("GET", seriesPath(104, 4101), jsonAnswer(200, seriesBody(4101, {})));

    TrendBloc bloc(*_repository);
    Road road(bloc);
    bloc.selectedGraph = graphOf(QStringLiteral("Four"), {{101, 1}, {101, 2}, {102, 7}, {104, 4101}});
    // The requests go out in series order, as the comparison below checks.
    bloc.add(TrendLoadGraphDataEvent{road.start, road.end});
    QVERIFY(road.waitFor(QStringLiteral("loaded")));
    QCOMPARE(road.states, (QStringList{"loading", "loaded"}));
    QCOMPARE(requestPaths(), (QStringList{"GET " + seriesPath(101, 1), "GET " + seriesPath(101, 2),
                                          "GET " + seriesPath(102, 7), "GET " + seriesPath(104, 4101)}));

    const std::vector<TrendSeriesValuesModel>& values = *bloc.seriesValues;
    QCOMPARE(values.size(), size_t(4));
    // Each tuple is the device id, the channel number and the sample count expected at that index.
    const QList<std::tuple<qint64, qint64, size_t>> expected{
        {101, 1, 2}, {101, 2, 0}, {102, 70, 1}, {104, 4101, 0}};
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const auto [deviceId, channelNumber, samples] = expected[index];
        QCOMPARE(values[index].deviceId, deviceId);
        // The service's own channel number stays; a failed series takes the series' channel id.
        QCOMPARE(values[index].channelNumber, channelNumber);
        QCOMPARE(values[index].channelData.size(), samples);
    }
}

// A period picked while the samples of the last one load: only the newer load fills the list.
void TestTrendBloc::newerLoadOvertakesASlowOne() {
    // The first series answers after a 200 ms delay, so the second load starts while it waits.
    _server.setAnswer("GET", seriesPath(101, 1), jsonAnswer(200, seriesBody(1, {1.0}), 200));
    _server.setAnswer("GET", seriesPath(101, 2), jsonAnswer(200, seriesBody(2, {2.0})));
    // Answered after the slow one, so the slow answer has arrived when the newer load ends.
    _server.setAnswer("GET", seriesPath(102, 5), jsonAnswer(200, seriesBody(5, {5.0}), 600));

    TrendBloc bloc(*_repository);
    Road road(bloc);
    bloc.selectedGraph = graphOf(QStringLiteral("Old"), {{101, 1}, {101, 2}});
    bloc.add(TrendLoadGraphDataEvent{road.start, road.end});
    // Waits for the old load's first request, so the new graph is selected while that read is in
    // flight.
    QVERIFY(QTest::qWaitFor([&] { return _server.requests().size() == 1; }, 5000));
    bloc.selectedGraph = graphOf(QStringLiteral("New"), {{102, 5}});
    bloc.add(TrendLoadGraphDataEvent{road.start, road.end});
    QVERIFY(road.waitFor(QStringLiteral("loaded")));
    // An extra 50 ms lets any late state from the old load reach the list before the checks.
    QTest::qWait(50);

    // One "loading" and one "loaded" in all; the old load ends without a state of its own.
    QCOMPARE(road.states, (QStringList{"loading", "loaded"}));
    // The old graph's second series is never asked for once the newer load has started.
    QCOMPARE(requestPaths(), (QStringList{"GET " + seriesPath(101, 1), "GET " + seriesPath(102, 5)}));
    QCOMPARE(bloc.seriesValues->size(), size_t(1));
    // The single series is the new graph's channel 5.
    QCOMPARE(bloc.seriesValues->at(0).channelNumber, 5);
}

// The edit dialog changes the graph in place while a read waits.
void TestTrendBloc::loadKeepsToTheSeriesItStartedWith() {
    // The first series is delayed, so the clearing below happens while it waits.
    _server.setAnswer("GET", seriesPath(101, 1), jsonAnswer(200, seriesBody(1, {1.0}), 200));
    _server.setAnswer("GET", seriesPath(101, 2), jsonAnswer(200, seriesBody(2, {2.0})));

    TrendBloc bloc(*_repository);
    Road road(bloc);
    bloc.selectedGraph = graphOf(QStringLiteral("Edited"), {{101, 1}, {101, 2}});
    bloc.add(TrendLoadGraphDataEvent{road.start, road.end});
    QVERIFY(QTest::qWaitFor([&] { return _server.requests().size() == 1; }, 5000));
    // Empties the selected graph's series in place, as the edit dialog would.
    bloc.selectedGraph->seriesList.clear();
    QVERIFY(road.waitFor(QStringLiteral("loaded")));
    // The load still asks for the second series it started with and fills two values.
    QCOMPARE(requestPaths(), (QStringList{"GET " + seriesPath(101, 1), "GET " + seriesPath(101, 2)}));
    QCOMPARE(bloc.seriesValues->size(), size_t(2));
}

// A sign-out while requests run: the next user sees nothing of the last one, late answers included.
void TestTrendBloc::resetDropsLateAnswers() {
    _server.setAnswer("GET", seriesPath(101, 1), jsonAnswer(200, seriesBody(1, {1.0}), 200));
    // Counts the reads of saved graphs: the first is answered "Stale" after 200 ms, the next
    // "Fresh" after 600 ms.
    int graphReads = 0;
    _server.setHandler("GET", QRegularExpression(savedGraphsPath), [&graphReads](const StandinRequest&) {
        const QByteArray name = ++graphReads == 1 ? "Stale" : "Fresh";
        StandinAnswer answer = jsonAnswer(200, R"([{"seriesList":[],"name":")" + name +
                                                   R"(","id":3,"accountId":5,"editRoleId":0,"viewRoleId":0,)"
                                                   R"("createdByUserId":1}])");
        answer.delayMs = graphReads == 1 ? 200 : 600;
        return answer;
    });

    TrendBloc bloc(*_repository);
    Road road(bloc);
    bloc.savedGraphs = {graphOf(QStringLiteral("Previous user's"), {})};
    bloc.selectedGraph = graphOf(QStringLiteral("Previous user's"), {{101, 1}});
    bloc.add(TrendRequestLoadSavedTrendGraphsEvent{});
    bloc.add(TrendLoadGraphDataEvent{road.start, road.end});
    // Both the saved-graphs read and the first series read are waiting when the reset comes.
    QVERIFY(QTest::qWaitFor([&] { return _server.requests().size() == 2; }, 5000));
    // The reset clears the selection, the series values and the saved graphs at once and emits
    // "uninitialized".
    bloc.reset();
    QVERIFY(!bloc.selectedGraph);
    QVERIFY(!bloc.seriesValues);
    QVERIFY(bloc.savedGraphs.empty());
    // "loading" comes from the data load; the graphs read emits nothing before its answer.
    QCOMPARE(road.states, (QStringList{"loading", "uninitialized"}));

    // The next user's read is answered after both late answers.
    bloc.add(TrendRequestLoadSavedTrendGraphsEvent{});
    QVERIFY(road.waitFor(QStringLiteral("graphs loaded")));
    // Fresh arrives about 600 ms after its request, later than both 200 ms answers; the extra 50
    // ms lets any further state show.
    QTest::qWait(50);
    QCOMPARE(road.states, (QStringList{"loading", "uninitialized", "graphs loaded"}));
    QCOMPARE(namesOf(bloc.savedGraphs), QStringList{"Fresh"});
    // The late series answer did not refill the values after the reset.
    QVERIFY(!bloc.seriesValues);
}

// Columns: whether a graph is selected, the save answer, the graph's id afterwards, the states,
// and the requests.
void TestTrendBloc::saves_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<StandinAnswer>("answer");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("requests");

    // After each save the road rereads the saved graphs, then the selected graph's one series.
    const QStringList reload{"GET " + savedGraphsPath, "GET " + seriesPath(101, 2)};
    // A 200 whose body is 57 becomes the graph's id.
    QTest::newRow("new graph takes the answer as its id")
        << true << jsonAnswer(200, "57") << qint64(57)
        << QStringList{"saved", "uninitialized", "graphs loaded", "load data", "loading", "loaded"}
        << QStringList{"POST hmitrend"} + reload;
    // A 204 fails the save with its HTTP code in the message, and the road still reloads.
    QTest::newRow("refused") << true << jsonAnswer(204, "") << qint64(-1)
                             << QStringList{"save failed: Get user failed with HTTP code 204",
                                            "uninitialized",
                                            "graphs loaded",
                                            "load data",
                                            "loading",
                                            "loaded"}
                             << QStringList{"POST hmitrend"} + reload;
    // With nothing selected, the save fails with an empty message and sends no POST; the reload
    // stops at "empty".
    QTest::newRow("nothing selected")
        << false << jsonAnswer(200, "57") << qint64(-1)
        << QStringList{"save failed: ", "uninitialized", "graphs loaded", "empty"}
        << QStringList{"GET " + savedGraphsPath};
}

// A save, then the road the page restarts after its toast: the saved graphs and the samples again.
void TestTrendBloc::saves() {
    QFETCH(bool, selected);
    QFETCH(StandinAnswer, answer);
    QFETCH(qint64, id);
    QFETCH(QStringList, states);
    QFETCH(QStringList, requests);
    _server.setAnswer("POST", "hmitrend", answer);
    _server.setAnswer("GET", savedGraphsPath, jsonAnswer(200, fixture("hmi", "saved_graphs.json")));
    _server.setAnswer("GET", seriesPath(101, 2), jsonAnswer(200, seriesBody(2, {1.0})));

    TrendBloc bloc(*_repository);
    // The following Road adds TrendUnitializedEvent{false} after "saved" or "save failed", which
    // starts the reload.
    Road road(bloc, true);
    const std::shared_ptr<SavedTrendGraphModel> graph = graphOf(QStringLiteral("Pressure"), {{101, 2}});
    if (selected)
        bloc.selectedGraph = graph;
    bloc.add(TrendSaveGraphEvent{});
    QVERIFY(road.waitFor(states.last()));
    QCOMPARE(road.states, states);
    QCOMPARE(requestPaths(), requests);
    // The graph's id is set in place only by a successful save; otherwise it stays -1.
    QCOMPARE(graph->id, id);
    if (selected) {
        // The bloc keeps the same graph object as its selection.
        QCOMPARE(bloc.selectedGraph, graph);
        const auto body = nlohmann::json::parse(_server.requests().first().body.toStdString());
        // The body was posted with the id -1 that the graph held before the answer set it.
        QCOMPARE(body.at("id").get<qint64>(), -1);
    }
}

// Two presses while the first save waits for its 200 ms answer.
void TestTrendBloc::doublePressSavesOnce() {
    _server.setAnswer("POST", "hmitrend", jsonAnswer(200, "57", 200));

    TrendBloc bloc(*_repository);
    Road road(bloc);
    bloc.selectedGraph = graphOf(QStringLiteral("Pressure"), {{101, 2}});
    bloc.add(TrendSaveGraphEvent{});
    bloc.add(TrendSaveGraphEvent{});
    QVERIFY(road.waitFor(QStringLiteral("saved")));
    QTest::qWait(50);
    // The second press sends nothing and emits nothing.
    QCOMPARE(requestPaths(), QStringList{"POST hmitrend"});
    QCOMPARE(road.states, QStringList{"saved"});

    // Once the first save has ended, the button works again.
    _server.setAnswer("POST", "hmitrend", jsonAnswer(200, "57"));
    // Without following, this event only brings back "uninitialized", which is enough to allow
    // another save.
    bloc.add(TrendUnitializedEvent{false});
    bloc.add(TrendSaveGraphEvent{});
    // The third state is the second save's "saved", which comes after its new POST.
    QVERIFY(QTest::qWaitFor([&] { return road.states.size() == 3; }, 10000));
    QCOMPARE(road.states, (QStringList{"saved", "uninitialized", "saved"}));
    QCOMPARE(requestPaths(), (QStringList{"POST hmitrend", "POST hmitrend"}));
}

QTEST_GUILESS_MAIN(TestTrendBloc)
#include "test_trend_bloc.moc"
