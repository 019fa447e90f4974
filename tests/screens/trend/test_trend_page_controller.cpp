#include "bloc/trend/trend_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/toast_list_model.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/repository/hmi_repository.h"
#include "dialogs/edit_trend_graph_dialog_controller.h"
#include "screens/trend/trend_page_controller.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/fixtures.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

namespace {

// The 5 in this path must match the account id that init saves to secure storage.
const QString savedGraphsPath = QStringLiteral("hmi/savedtrends/5");

// Reads the title of each toast in the shared toast list, in row order.
QStringList toastTitles() {
    ToastListModel& toasts = *ToastService::instance().toasts();
    QStringList titles;
    for (int row = 0; row < toasts.rowCount(); ++row)
        titles.append(toasts.index(row).data(ToastListModel::TitleRole).toString());
    return titles;
}

// A one-sample body that echoes the requested channel number, so each sample set can be matched
// back to its series.
QByteArray seriesBody(qint64 channelNumber) {
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"channelNumber", channelNumber},
                               {"channelData", {{{"value", 2500.0}, {"timestamp", "2024-03-01T10:00:00Z"}}}}}
            .dump());
}

// Parses a query item as ISO time with milliseconds; a missing item yields an invalid QDateTime,
// which fails any comparison with a real time.
QDateTime utcQueryTime(const StandinRequest& request, const char* name) {
    return QDateTime::fromString(request.query.queryItemValue(QString::fromLatin1(name)), Qt::ISODateWithMs);
}

} // namespace

class TestTrendPageController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void visitShowsTheDropDownAndTheLastDay();
    void pickLoadsThatGraphForThePeriod();
    void newPeriodLoadsAgainPickerStaysOnTheLastDay();
    void saveToastsThenReloads_data();
    void saveToastsThenReloads();
    void configureReloadsAfterTheEditor();
    void configureOpensTheEditorOnTheSelection_data();
    void configureOpensTheEditorOnTheSelection();

private:
    // Polls for up to ten seconds while processing events, so that asynchronous loads can finish.
    bool waitForState(TrendPageController::StateKind kind) {
        return QTest::qWaitFor([&] { return _controller->state() == kind; }, 10000);
    }
    QStringList seriesRequests() const;
    // A controller that has gone through a first visit to the empty main view.
    void visit();

    // The server lives for the whole test case; the three objects below are rebuilt in init and
    // dropped in cleanup.
    StandinServer _server;
    std::unique_ptr<HmiRepository> _repository;
    std::unique_ptr<TrendBloc> _bloc;
    std::unique_ptr<TrendPageController> _controller;
};

void TestTrendPageController::initTestCase() {
    if (!useTestKeyring())
        return;
    // A zero result fails setup, so tests only run against a listening server.
    QVERIFY(_server.listenOnLoopback() != 0);
}

void TestTrendPageController::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    // Routes and recorded requests are cleared so that nothing leaks from the previous test; a
    // test that needs a POST answer adds it itself.
    _server.clearRoutes();
    _server.clearRequests();
    _server.setAnswer("GET", savedGraphsPath, jsonAnswer(200, fixture("hmi", "saved_graphs.json")));
    // Path sections are device, id, channel, number, so section 3 is the channel number echoed in
    // the body.
    _server.setHandler("GET", QRegularExpression("device/(\\d+)/channel/(\\d+)/trend/"),
                       [](const StandinRequest& request) {
                           return jsonAnswer(200, seriesBody(request.path.section(u'/', 3, 3).toLongLong()));
                       });
    // Blocks until the account id is stored, so it is in place before the controller loads
    // anything.
    awaitTask(SecureStorageService::instance().saveAccountId(5));
    ToastService::instance().clear();
    // The bloc is built on the repository, so the repository must be created first.
    _repository = std::make_unique<HmiRepository>();
    _bloc = std::make_unique<TrendBloc>(*_repository);
}

void TestTrendPageController::cleanup() {
    // Teardown runs in reverse of construction, controller first, since the controller was built
    // on the bloc and the bloc on the repository.
    _controller.reset();
    _bloc.reset();
    _repository.reset();
    ToastService::instance().clear();
    // Clears stored secrets so the next init starts from nothing.
    awaitTask(SecureStorageService::instance().deleteAll());
    BrenvoxApiClient::resetForTests();
}

// Keeps only the series GETs, whose paths start with device/, in the order they arrived.
QStringList TestTrendPageController::seriesRequests() const {
    QStringList paths;
    for (const StandinRequest& request : _server.requests()) {
        if (request.path.startsWith(QLatin1String("device/")))
            paths.append(request.path);
    }
    return paths;
}

// A fresh controller starts loading at once; the Empty state means the saved graphs are loaded and
// nothing is selected.
void TestTrendPageController::visit() {
    _controller = std::make_unique<TrendPageController>(*_bloc);
    QVERIFY(waitForState(TrendPageController::StateKind::Empty));
}

// From the "Graphs" entry: the saved graphs fill the drop-down, nothing is selected, the period is the
// last 24 hours.
void TestTrendPageController::visitShowsTheDropDownAndTheLastDay() {
    const QDateTime before = QDateTime::currentDateTime();
    visit();
    // Names come from the saved-graphs fixture, in its order.
    QCOMPARE(_controller->savedGraphNames(), (QStringList{"Lift station overview", "Nothing yet"}));
    // The title is the selected graph's name followed by an asterisk, so with nothing selected it
    // is the asterisk alone.
    QCOMPARE(_controller->graphTitle(), QStringLiteral("*"));
    // 86400 s: the default period is exactly one day and ends at the time of the visit.
    QCOMPARE(_controller->periodStart().secsTo(_controller->periodEnd()), 86400);
    QVERIFY(_controller->periodEnd() >= before.addSecs(-1) &&
            _controller->periodEnd() <= QDateTime::currentDateTime());
    QCOMPARE(_controller->periodStartText(), _controller->periodStart().toString(u"yyyy/MM/dd HH:mm"));
    // No series are fetched until a graph is picked.
    QVERIFY(seriesRequests().isEmpty());
}

void TestTrendPageController::pickLoadsThatGraphForThePeriod() {
    visit();
    _controller->pickSavedGraph(0);
    // The pick sets the bloc's selection synchronously, before any load completes.
    QCOMPARE(_bloc->selectedGraph, _bloc->savedGraphs.at(0));
    QVERIFY(waitForState(TrendPageController::StateKind::DataLoaded));
    // One GET per series, in series order.
    QCOMPARE(seriesRequests(), (QStringList{"device/101/channel/1/trend/", "device/101/channel/2/trend/",
                                            "device/103/channel/6/trend/", "device/104/channel/12/trend/"}));
    // Request 0 is the saved-graphs GET from the visit, so request 1 is the first series request.
    const StandinRequest first = _server.requests().at(1);
    // Query times are sent in UTC and match the controller's local period.
    QCOMPARE(utcQueryTime(first, "selectedPeriod.DateStart"), _controller->periodStart().toUTC());
    QCOMPARE(utcQueryTime(first, "selectedPeriod.DateEnd"), _controller->periodEnd().toUTC());
    QCOMPARE(_controller->graphTitle(), QStringLiteral("Lift station overview*"));
    // One legend row per series.
    QCOMPARE(_controller->legend()->rowCount(), 4);
}

void TestTrendPageController::newPeriodLoadsAgainPickerStaysOnTheLastDay() {
    visit();
    _controller->pickSavedGraph(0);
    QVERIFY(waitForState(TrendPageController::StateKind::DataLoaded));
    // Clearing makes request 0 below the first request of the new period.
    _server.clearRequests();

    const QDateTime start(QDate(2024, 2, 1), QTime(8, 30));
    const QDateTime end(QDate(2024, 2, 3), QTime(17, 45));
    _controller->applyPeriod(start, end);
    // The texts use yyyy/MM/dd HH:mm and follow the applied period at once.
    QCOMPARE(_controller->periodStartText(), QStringLiteral("2024/02/01 08:30"));
    QCOMPARE(_controller->periodEndText(), QStringLiteral("2024/02/03 17:45"));
    QVERIFY(QTest::qWaitFor([&] { return seriesRequests().size() == 4; }, 10000));
    QCOMPARE(utcQueryTime(_server.requests().at(0), "selectedPeriod.DateStart"), start.toUTC());
    // The picker still opens on the last day before now, not on the applied period.
    QCOMPARE(_controller->pickerInitialStart().secsTo(QDateTime::currentDateTime()), 86400);
}

void TestTrendPageController::saveToastsThenReloads_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toast");
    QTest::newRow("saved") << 200 << "Graph configuration successfully saved.";
    // A 204 with an empty body counts as a failure, and its message is shown in the toast.
    QTest::newRow("refused") << 204
                             << "Failed to save graph.  Error message is: Get user failed with HTTP code 204";
}

// After the toast the page starts over: the saved graphs and the same graph's samples again.
void TestTrendPageController::saveToastsThenReloads() {
    QFETCH(int, status);
    QFETCH(QString, toast);
    // Only the POST answer differs between the rows.
    _server.setAnswer("POST", "hmitrend", jsonAnswer(status, status == 200 ? "1" : ""));
    visit();
    _controller->pickSavedGraph(0);
    QVERIFY(waitForState(TrendPageController::StateKind::DataLoaded));
    const auto graph = _bloc->selectedGraph;
    _server.clearRequests();

    QStringList states;
    // Records every state change by its enum key, so the order after saving can be checked.
    connect(_controller.get(), &TrendPageController::stateChanged, this, [&] {
        states.append(QString::fromLatin1(
            QMetaEnum::fromType<TrendPageController::StateKind>().valueToKey(int(_controller->state()))));
    });
    _controller->save();
    // Waits until at least two states are recorded and the last one is DataLoaded.
    QVERIFY(QTest::qWaitFor([&] { return states.size() >= 2 && states.last() == "DataLoaded"; }, 10000));
    QCOMPARE(states.first(), status == 200 ? QStringLiteral("Saved") : QStringLiteral("SaveFailed"));
    // Unitialized is the enum key as spelled; the page resets before it loads again.
    QCOMPARE(states.at(1), QStringLiteral("Unitialized"));
    QCOMPARE(toastTitles(), QStringList{toast});
    // The reload keeps the same graph object selected.
    QCOMPARE(_bloc->selectedGraph, graph);
    // The second request after clearing fetches the saved graphs again, before the four series
    // GETs.
    QCOMPARE(_server.requests().at(1).path, savedGraphsPath);
    QCOMPARE(seriesRequests().size(), 4);
}

void TestTrendPageController::configureReloadsAfterTheEditor() {
    visit();
    QList<std::shared_ptr<SavedTrendGraphModel>> edited;
    // Replaces the editor with a hook that records the graph and drops its last series, as an edit
    // in place would.
    _controller->editGraph = [&edited](std::shared_ptr<SavedTrendGraphModel> graph) -> QCoro::Task<> {
        edited.append(graph);
        // As Close after an edit in place: one series fewer.
        graph->seriesList.pop_back();
        co_return;
    };
    // Nothing selected: the button does nothing.
    awaitTask(_controller->configureGraph());
    QVERIFY(edited.isEmpty());

    _controller->pickSavedGraph(0);
    QVERIFY(waitForState(TrendPageController::StateKind::DataLoaded));
    _server.clearRequests();
    awaitTask(_controller->configureGraph());
    QCOMPARE(edited.size(), 1);
    // The hook receives the selected graph object itself, so its edit changes the selection.
    QVERIFY(edited.first() == _bloc->selectedGraph);
    // The legend is read again at once; the samples reload for the edited graph.
    QCOMPARE(_controller->legend()->rowCount(), 3);
    // Three GETs: the series the hook removed is no longer fetched.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return seriesRequests().size() == 3 &&
                   _controller->state() == TrendPageController::StateKind::DataLoaded;
        },
        10000));
}

void TestTrendPageController::configureOpensTheEditorOnTheSelection_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("series");
    // Close without saving leaves the name and all four series as they were; Save keeps the new
    // name and drops the second series, device 101 channel 2.
    QTest::newRow("close") << false << "Lift station overview"
                           << QStringList{"device/101/channel/1/trend/", "device/101/channel/2/trend/",
                                          "device/103/channel/6/trend/", "device/104/channel/12/trend/"};
    QTest::newRow("save") << true << "Wet well"
                          << QStringList{"device/101/channel/1/trend/", "device/103/channel/6/trend/",
                                         "device/104/channel/12/trend/"};
}

// The page's own editor: the real dialog function on the selected graph; whichever way it closes, the
// samples of the graph as it then is load again, one GET per series.
void TestTrendPageController::configureOpensTheEditorOnTheSelection() {
    QFETCH(bool, save);
    QFETCH(QString, name);
    QFETCH(QStringList, series);
    // Records dialog requests instead of showing them, and lets the test close the open dialog.
    ScriptedDialogPresenter dialogs;
    visit();
    _controller->pickSavedGraph(0);
    QVERIFY(waitForState(TrendPageController::StateKind::DataLoaded));
    const auto graph = _bloc->selectedGraph;
    _server.clearRequests();

    _controller->configure();
    QVERIFY(QTest::qWaitFor([&] { return dialogs.openCount() == 1; }, 10000));
    const DialogRequest request = dialogs.requests().at(0);
    QCOMPARE(request.kind, DialogKind::EditTrendGraph);
    QVERIFY(!request.dismissible);
    // A failed cast gives null and fails the next check.
    auto* editor = qobject_cast<EditTrendGraphDialogController*>(request.controller.data());
    QVERIFY(editor);
    QCOMPARE(editor->name(), QStringLiteral("Lift station overview"));
    // The editor starts from the selected graph: its name and all four series.
    QCOMPARE(editor->series()->rowCount(), 4);
    editor->setName(QStringLiteral("Wet well"));
    // Removes the second series, device 101 channel 2, whose GET is absent from the save row.
    editor->deleteSeries(1);
    if (save)
        editor->save();
    // Nothing loads while the dialog is open.
    QTest::qWait(50);
    QVERIFY(seriesRequests().isEmpty());
    // Closing ends the dialog; only after this may the reload start.
    QVERIFY(dialogs.closeOpenDialog());

    QVERIFY(QTest::qWaitFor(
        [&] {
            return seriesRequests().size() == series.size() &&
                   _controller->state() == TrendPageController::StateKind::DataLoaded;
        },
        10000));
    QCOMPARE(seriesRequests(), series);
    // The selection stays the same object; with Save its name was changed in place.
    QCOMPARE(_bloc->selectedGraph, graph);
    QCOMPARE(graph->name, name);
    QCOMPARE(_controller->graphTitle(), name + u'*');
    // One legend row per series now in the graph.
    QCOMPARE(_controller->legend()->rowCount(), series.size());
}

// Uses a QCoreApplication; the dialogs are scripted, so no window is shown.
QTEST_GUILESS_MAIN(TestTrendPageController)
#include "test_trend_page_controller.moc"
