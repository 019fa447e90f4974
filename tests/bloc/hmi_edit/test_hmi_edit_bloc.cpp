/*
 * Tests HmiEditBloc's modes and dialog slot, its refresh of widget values, and its saving of an
 * HMI, all against a scripted server session. Each test builds its own HmiRepository and bloc and
 * feeds events with add. It then waits on the Recorder's list of described states. Those states
 * are compared with the requests the server saw, with refresh log lines caught by LogCapture, and
 * with the texts RecordingWidgetView writes into a shared list. init starts the session before
 * every test and cleanup stops it, so answers set on _session.server belong to one test only.
 */
#include "data/models/hmi_widget_view.h"
#include "data/repository/hmi_repository.h"

#include <QtTest>
#include <map>

#include "bloc/hmi_edit/hmi_edit_test_support.h"
#include "support/log_capture.h"

using namespace hmi_edit_test;

namespace {

// An invalid QVariant would give an empty string from toString, so it is written as "null" to keep
// a missing value visible in the compared text.
QString pushText(const QVariant& value) {
    return value.isValid() ? value.toString() : QStringLiteral("null");
}

// Stands in for a widget's view: writes each push as "3: 45.5, Open".
class RecordingWidgetView : public QObject, public HmiWidgetView {
    Q_OBJECT
    Q_INTERFACES(HmiWidgetView)

public:
    // Keeps a reference to the caller's list, so the view must not outlive it; the id is only a
    // label and is never checked against the model.
    RecordingWidgetView(qint64 widgetId, QStringList& pushes) : _widgetId(widgetId), _pushes(pushes) {}

    // Records one line per call, with the values in the order given; widget 3 getting 45.5 and
    // then "Open" records "3: 45.5, Open", and an empty vector records "3: ".
    void pushUpdate(const std::vector<HmiWidgetValueModel>& values) override {
        QStringList texts;
        for (const HmiWidgetValueModel& value : values)
            texts.append(pushText(value.value));
        _pushes.append(QStringLiteral("%1: %2").arg(_widgetId).arg(texts.join(QStringLiteral(", "))));
    }

private:
    qint64 _widgetId;
    QStringList& _pushes;
};

// Keeps only the refresh header, value and push lines, in their logged order, so other log output
// cannot disturb the comparisons.
QStringList refreshLines(const LogCapture& log) {
    QStringList lines;
    for (const QString& line : log.lines()) {
        if (line.startsWith(QLatin1String("HmiRefresh: ")) || line.startsWith(QLatin1String("  value: ")) ||
            line.startsWith(QLatin1String("  push ")))
            lines.append(line);
    }
    return lines;
}

// Answers each command's status reads from its own list, the last entry repeating; a negative entry is
// an HTTP 500. Reads are counted per id.
} // namespace

// QTest runs the private slots in declaration order and calls init and cleanup around each one;
// each _data slot supplies the rows for the slot of the same name.
class TestHmiEditBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modesAndDialogs_data();
    void modesAndDialogs();
    void refreshHandsEachWidgetItsValues();
    void refreshEndsInTheModeItBeganIn_data();
    void refreshEndsInTheModeItBeganIn();
    void refreshFailures_data();
    void refreshFailures();
    void overlappingRefreshesShareOneSlot_data();
    void overlappingRefreshesShareOneSlot();
    void savePostsThenPutsTheSameObject();
    void backToBackSavesPostOnce();
    void saveWaitsForAnUnansweredCreate_data();
    void saveWaitsForAnUnansweredCreate();

private:
    StandinSession _session;
};

void TestHmiEditBloc::initTestCase() {
    // Fails once for the whole class when no secret service is present, instead of failing in
    // every init.
    QVERIFY2(StandinSession::hasSecretService(),
             "Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
}

void TestHmiEditBloc::init() {
    QVERIFY(_session.start());
}

void TestHmiEditBloc::cleanup() {
    _session.stop();
}

// The columns are the events in order, the states the Recorder must hold afterwards, and the
// described dialog slot, or "none" when it is empty.
void TestHmiEditBloc::modesAndDialogs_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QString>("beforeDialog");

    // A repeated event that leads to the same state is expected to emit nothing the second time.
    QTest::newRow("viewing twice emits once")
        << QStringList{"normal", "normal"} << QStringList{"normal"} << "none";
    QTest::newRow("cancel, then No") << QStringList{"edit", "cancel", "edit"}
                                     << QStringList{"edit", "verify cancel", "edit"} << "none";
    QTest::newRow("complete without a dialog") << QStringList{"complete"} << QStringList{"normal"} << "none";
    // Opening the widget dialog from editing stores "edit" in the slot, and complete returns
    // there; the slot still holds "edit" afterwards.
    QTest::newRow("widget dialog from editing") << QStringList{"edit", "widget dialog", "complete"}
                                                << QStringList{"edit", "widget dialog", "edit"} << "edit";
    // After the dialog closes, the slot keeps "normal", and a later complete while editing leads
    // to "normal".
    QTest::newRow("command dialog from viewing, the slot kept")
        << QStringList{"normal", "command dialog", "complete", "edit", "complete"}
        << QStringList{"normal", "command dialog", "normal", "edit", "normal"} << "normal";
    // The third drop repeats the Flow state, so only two states are expected.
    QTest::newRow("every drop gets its state")
        << QStringList{"add Level", "add Flow", "add Flow"} << QStringList{"add Level", "add Flow"} << "none";
    QTest::newRow("every created widget gets its state")
        << QStringList{"added Level", "added Flow"} << QStringList{"added Level", "added Flow"} << "none";
}

void TestHmiEditBloc::modesAndDialogs() {
    QFETCH(QStringList, events);
    QFETCH(QStringList, states);
    QFETCH(QString, beforeDialog);
    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    // Only "Level" is looked up with operator[]; add and added events use at(), which throws for
    // an unknown name instead of inserting a null model.
    std::map<QString, std::shared_ptr<HmiWidgetModel>> models{{"Level", widget(1, "Level")},
                                                              {"Flow", widget(2, "Flow")}};
    // Events are queued without waiting between them, so the bloc handles them in the order given.
    for (const QString& event : events) {
        if (event == "normal")
            bloc.add(HmiEditNormalEvent{});
        else if (event == "edit")
            bloc.add(HmiEditStartEdit{});
        else if (event == "cancel")
            bloc.add(HmiEditCancelEdit{});
        else if (event == "complete")
            bloc.add(HmiOpenDialogEventComplete{});
        else if (event == "widget dialog")
            bloc.add(HmiOpenWidgetDialogEvent{nullptr, models["Level"]});
        else if (event == "command dialog")
            bloc.add(HmiOpenCommandDialogEvent{nullptr, models["Level"]});
        else if (event.startsWith("add "))
            bloc.add(HmiEditAddWidgetEvent{models.at(event.mid(4))});
        else if (event.startsWith("added "))
            bloc.add(HmiEditAddWidgetDoneEvent{models.at(event.mid(6))});
        else
            QFAIL(qPrintable(event));
    }
    // Waits for at least the expected count, then processes events once more so that any extra
    // state is also recorded and makes the comparison fail.
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() >= states.size(); }, 5000));
    QCoreApplication::processEvents();
    QCOMPARE(recorder.states, states);
    const auto& slot = bloc.stateBeforeDialog();
    QCOMPARE(slot ? describe(*slot) : QStringLiteral("none"), beforeDialog);
    // Only when the bloc ends in the widget dialog is its model compared, by shared_ptr identity,
    // with the one sent in the event.
    const auto* dialog = std::get_if<HmiOpenWidgetDialogState>(&bloc.state());
    if (dialog)
        QCOMPARE(dialog->widgetModel, models["Level"]);
}

// Widgets 3, 1, 3, 2 in arrival order, and a value of a widget the HMI does not have.
void TestHmiEditBloc::refreshHandsEachWidgetItsValues() {
    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(200, R"([
        {"widgetId": 3, "accountId": 1, "value": 45.5, "timestamp": "2024-03-01T10:00:00Z", "deviceId": 102, "channelId": 3},
        {"widgetId": 1, "accountId": 1, "value": 7, "timestamp": "2024-03-01T10:00:00Z", "deviceId": 102, "channelId": 1},
        {"widgetId": 3, "accountId": 1, "value": "Open", "timestamp": "2024-03-01T10:00:01Z", "deviceId": 102},
        {"widgetId": 9, "accountId": 1, "value": 1.0, "timestamp": "2024-03-01T10:00:00Z", "deviceId": 102, "channelId": 4},
        {"widgetId": 2, "accountId": 1, "value": 100.0, "timestamp": "2024-03-01T10:00:00Z", "deviceId": 102, "channelId": 2},
        {"widgetId": 4, "accountId": 1, "value": null, "timestamp": "2024-03-01T10:00:00Z", "channelId": 5}
    ])"));
    QStringList pushes;
    // Two models share id 3; the first, Valve, is the one expected to receive that id's values.
    const std::vector<std::shared_ptr<HmiWidgetModel>> widgets{
        widget(1, "Level"), widget(2, "Flow"), widget(3, "Valve"), widget(4, "Pump"), widget(3, "Second 3")};
    std::vector<std::unique_ptr<RecordingWidgetView>> views;
    // Pump, at index 3, is skipped here and gets a plain QObject below.
    for (const auto& model : {widgets[0], widgets[1], widgets[2], widgets[4]}) {
        // The "Second 3" view is also labelled 3, so a push to it would add a second "3:" line;
        // the single "3:" line shows that it got nothing.
        views.push_back(std::make_unique<RecordingWidgetView>(*model->id, pushes));
        model->setHmiWidget(views.back().get());
    }
    // A view without the interface is seen, but cannot take values.
    QObject plainView;
    widgets[3]->setHmiWidget(&plainView);
    // The HMI id 5 decides the request path mobile/hmi/5/values.
    const std::shared_ptr<HmiModel> hmi = hmiWithWidgets(5, widgets);

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    LogCapture log;
    bloc.add(HmiEditNormalEvent{});
    bloc.add(HmiRefreshRequestEvent{hmi});
    // Exactly three states: the viewing mode, refreshing, and viewing again.
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == 3; }, 5000));

    QCOMPARE(recorder.states, (QStringList{"normal", "refreshing", "normal"}));
    QVERIFY(!bloc.stateBeforeRefresh());
    // The first widget of an id takes the values.
    QCOMPARE(pushes, (QStringList{"3: 45.5, Open", "1: 7", "2: 100"}));
    // There is one value line per received entry in arrival order, with ch or dev shown as null
    // when absent. Then there is one push line per distinct widget id, in order of first
    // appearance: 3, 1, 9, 2, 4. Id 9 has no widget; Pump has a reference but cannot take values,
    // so it pushes no text. A value logged as 100.0 is pushed as "100".
    QCOMPARE(refreshLines(log), (QStringList{
                                    "HmiRefresh: got 6 values for hmi 5",
                                    "  value: wid=3 ch=3 dev=102 val=45.5",
                                    "  value: wid=1 ch=1 dev=102 val=7",
                                    "  value: wid=3 ch=null dev=102 val=Open",
                                    "  value: wid=9 ch=4 dev=102 val=1.0",
                                    "  value: wid=2 ch=2 dev=102 val=100.0",
                                    "  value: wid=4 ch=5 dev=null val=null",
                                    "  push wid=3 → widget=Valve hasRef=true",
                                    "  push wid=1 → widget=Level hasRef=true",
                                    "  push wid=9 → widget=null hasRef=false",
                                    "  push wid=2 → widget=Flow hasRef=true",
                                    "  push wid=4 → widget=Pump hasRef=true",
                                }));
    // One refresh makes a single GET.
    QCOMPARE(_session.server->requests().size(), 1);
    QCOMPARE(_session.server->requests()[0].method, "GET");
    QCOMPARE(_session.server->requests()[0].path, "mobile/hmi/5/values");
}

void TestHmiEditBloc::refreshEndsInTheModeItBeganIn_data() {
    // "after" is the mode expected once the refresh ends; dialogs and the cancel question come
    // back as "normal", not as the mode they were opened from.
    QTest::addColumn<QStringList>("before"); // the states reached before the refresh
    QTest::addColumn<QString>("after");
    QTest::newRow("viewing") << QStringList{"normal"} << "normal";
    QTest::newRow("editing") << QStringList{"edit"} << "edit";
    QTest::newRow("widget dialog while editing") << QStringList{"edit", "widget dialog"} << "normal";
    QTest::newRow("command dialog") << QStringList{"normal", "command dialog"} << "normal";
    QTest::newRow("verify cancel") << QStringList{"edit", "verify cancel"} << "normal";
}

// An empty list: one line, no widget called, the mode back.
void TestHmiEditBloc::refreshEndsInTheModeItBeganIn() {
    QFETCH(QStringList, before);
    QFETCH(QString, after);
    // An empty list for HMI 12 gives only the header line, and no widget is called.
    _session.server->setAnswer("GET", "mobile/hmi/12/values", jsonAnswer(200, "[]"));
    QStringList pushes;
    RecordingWidgetView view(1, pushes);
    const std::shared_ptr<HmiWidgetModel> level = widget(1, "Level", 12);
    level->setHmiWidget(&view);
    const std::shared_ptr<HmiModel> hmi = hmiWithWidgets(12, {level});

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    // Every other name, here "verify cancel", is reached with a cancel event.
    for (const QString& state : before) {
        if (state == "normal")
            bloc.add(HmiEditNormalEvent{});
        else if (state == "edit")
            bloc.add(HmiEditStartEdit{});
        else if (state == "widget dialog")
            bloc.add(HmiOpenWidgetDialogEvent{nullptr, level});
        else if (state == "command dialog")
            bloc.add(HmiOpenCommandDialogEvent{nullptr, level});
        else
            bloc.add(HmiEditCancelEdit{});
    }
    // Waits for the last setup state before capturing the log and refreshing, so only the
    // refresh's own lines and its two states are counted.
    QVERIFY(recorder.waitFor(before.last()));
    LogCapture log;
    bloc.add(HmiRefreshRequestEvent{hmi});
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == before.size() + 2; }, 5000));

    QCOMPARE(recorder.states.mid(before.size()), (QStringList{"refreshing", after}));
    QCOMPARE(refreshLines(log), QStringList{"HmiRefresh: got 0 values for hmi 12"});
    QVERIFY(pushes.isEmpty());
    QVERIFY(!bloc.stateBeforeRefresh());
}

// Each row gives the status and body of the values answer and the refresh lines expected to be
// logged before the error.
void TestHmiEditBloc::refreshFailures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"error":"down"})") << QStringList{};
    QTest::newRow("not a list") << 200 << QByteArray(R"({"widgetId": 1})") << QStringList{};
    // A fractional widget id is rejected before anything is logged, so no lines are expected.
    QTest::newRow("a widget id with a fraction")
        << 200 << QByteArray(R"([{"widgetId": 1.0, "value": 2, "timestamp": "2024-03-01T10:00:00Z"}])")
        << QStringList{};
    // The lines are written before the values are handed on, so nothing is pushed.
    QTest::newRow("a value without widgetId")
        << 200 << QByteArray(R"([{"widgetId": 1, "value": 2, "timestamp": "2024-03-01T10:00:00Z"},
                          {"value": 3, "timestamp": "2024-03-01T10:00:00Z", "channelId": 2}])")
        << QStringList{"HmiRefresh: got 2 values for hmi 5", "  value: wid=1 ch=null dev=null val=2",
                       "  value: wid=null ch=2 dev=null val=3"};
}

// Begins in editing but ends in "refresh error" instead of returning to editing; the refresh slot
// is cleared anyway.
void TestHmiEditBloc::refreshFailures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(status, body));
    QStringList pushes;
    RecordingWidgetView view(1, pushes);
    const std::shared_ptr<HmiWidgetModel> level = widget(1, "Level");
    level->setHmiWidget(&view);

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    LogCapture log;
    bloc.add(HmiEditStartEdit{});
    bloc.add(HmiRefreshRequestEvent{hmiWithWidgets(5, {level})});
    QVERIFY(recorder.waitFor("refresh error"));

    QCOMPARE(recorder.states, (QStringList{"edit", "refreshing", "refresh error"}));
    QVERIFY(!bloc.stateBeforeRefresh());
    QVERIFY(pushes.isEmpty());
    QCOMPARE(refreshLines(log), lines);
}

void TestHmiEditBloc::overlappingRefreshesShareOneSlot_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("states");
    // The second refresh keeps the first one's loading state as the one before it.
    QTest::newRow("two refreshes while editing")
        << "two refreshes" << QStringList{"edit", "refreshing", "normal"};
    // The edit event arrives while the GET is pending, and the refresh still ends in the viewing
    // mode saved when it began.
    QTest::newRow("editing entered during a refresh begun in viewing mode")
        << "edit meanwhile" << QStringList{"normal", "refreshing", "edit", "normal"};
}

void TestHmiEditBloc::overlappingRefreshesShareOneSlot() {
    QFETCH(QString, scenario);
    QFETCH(QStringList, states);
    // Each refresh is answered later than the one before and hands widget 1 its number, so the pushes
    // show when each has ended.
    auto reads = std::make_shared<int>(0);
    // Read n is answered after 100·n ms with value n: the first gives 1 after 100 ms, the second
    // gives 2 after 200 ms. The counter is shared so the handler's copies count together.
    _session.server->setHandler(
        "GET", QRegularExpression("mobile/hmi/5/values"), [reads](const StandinRequest&) {
            const int read = ++*reads;
            return jsonAnswer(200,
                              QByteArray(R"([{"widgetId": 1, "value": )") + QByteArray::number(read) +
                                  R"(, "timestamp": "2024-03-01T10:00:00Z"}])",
                              100 * read);
        });
    QStringList pushes;
    RecordingWidgetView view(1, pushes);
    const std::shared_ptr<HmiWidgetModel> level = widget(1, "Level");
    level->setHmiWidget(&view);
    const std::shared_ptr<HmiModel> hmi = hmiWithWidgets(5, {level});

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    QStringList refreshes;
    if (scenario == "two refreshes") {
        bloc.add(HmiEditStartEdit{});
        bloc.add(HmiRefreshRequestEvent{hmi});
        bloc.add(HmiRefreshRequestEvent{hmi});
        // Both refreshes are expected to push, in the order they were answered.
        refreshes = QStringList{"1: 1", "1: 2"};
    } else {
        bloc.add(HmiEditNormalEvent{});
        bloc.add(HmiRefreshRequestEvent{hmi});
        // Waits until the GET has reached the server, so the edit event surely lands during the
        // refresh.
        QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", 1));
        bloc.add(HmiEditStartEdit{});
        refreshes = QStringList{"1: 1"};
    }
    // Waits for the pushes, then processes events once more so that states emitted after the last
    // push are recorded too.
    QVERIFY(QTest::qWaitFor([&] { return pushes.size() == refreshes.size(); }, 5000));
    QCoreApplication::processEvents();

    QCOMPARE(pushes, refreshes);
    QCOMPARE(recorder.states, states);
    QVERIFY(!bloc.stateBeforeRefresh());
}

void TestHmiEditBloc::savePostsThenPutsTheSameObject() {
    _session.server->setAnswer("POST", "hmi", answer(200, "42"));
    _session.server->setAnswer("PUT", "hmi/42", answer(200));
    // A model id of -1 marks an HMI and widget that do not yet exist on the service.
    const std::shared_ptr<HmiWidgetModel> level = widget(1, "Level", -1);
    const std::shared_ptr<HmiModel> hmi = hmiWithWidgets(-1, {level});

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    bloc.add(HmiEditSaveChangesEvent{hmi});
    QVERIFY(recorder.waitFor("saved"));
    // The POST's answer "42" is written into the same HmiModel object.
    QCOMPARE(hmi->id, 42);
    bloc.add(HmiEditSaveChangesEvent{hmi});
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == 4; }, 5000));

    QCOMPARE(recorder.states, (QStringList{"saving", "saved", "saving", "saved"}));
    const QList<StandinRequest> requests = _session.server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method + ' ' + requests[0].path.toUtf8(), "POST hmi");
    // The first save POSTs with the unsaved id -1.
    QCOMPARE(json::parse(requests[0].body.toStdString())["id"], json(-1));
    QCOMPARE(requests[1].method + ' ' + requests[1].path.toUtf8(), "PUT hmi/42");
    const json put = json::parse(requests[1].body.toStdString());
    QCOMPARE(put["id"], json(42));
    // The widget added before the first save carries the HMI's id from then on.
    QCOMPARE(put["widgets"][0]["hmiId"], json(42));
    // The PUT body equals the object's current JSON, so the second save sends the object as
    // updated by the first.
    QCOMPARE(put.dump(), hmi->toJson().dump());
}

// The second save waits for the first, so it PUTs to the id the POST gave; its own failure is its own.
void TestHmiEditBloc::backToBackSavesPostOnce() {
    // The POST is answered after 100 ms, so the second save is queued while it is pending; a 204
    // to the PUT is expected to be reported as a failure.
    _session.server->setAnswer("POST", "hmi", answer(200, "42", 100));
    _session.server->setAnswer("PUT", "hmi/42", answer(204));
    const std::shared_ptr<HmiModel> hmi = hmiWithWidgets(-1, {widget(1, "Level", -1)});

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    bloc.add(HmiEditSaveChangesEvent{hmi});
    bloc.add(HmiEditSaveChangesEvent{hmi});
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == 3; }, 5000));

    // The error text is compared whole, including its nested prefixes.
    QCOMPARE(recorder.states,
             (QStringList{"saving", "saved",
                          "save error: Error: Exception: Error: Exception: Error: HttpException: Get user "
                          "failed with HTTP code 204"}));
    const QList<StandinRequest> requests = _session.server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method + ' ' + requests[0].path.toUtf8(), "POST hmi");
    QCOMPARE(requests[1].method + ' ' + requests[1].path.toUtf8(), "PUT hmi/42");
}

void TestHmiEditBloc::saveWaitsForAnUnansweredCreate_data() {
    QTest::addColumn<int>("createStatus");
    // The rows give the create's status, the requests the server must see in order, and the id the
    // HMI ends with.
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<qint64>("finalId");
    QTest::newRow("create answered") << 200 << QStringList{"POST hmi", "PUT hmi/42"} << qint64(42);
    // The failed create left no HMI on the service, so the save creates it.
    QTest::newRow("create failed") << 500 << QStringList{"POST hmi", "POST hmi"} << qint64(43);
}

// The home page's create runs through a repository of its own; the editor's Save comes before its answer.
void TestHmiEditBloc::saveWaitsForAnUnansweredCreate() {
    QFETCH(int, createStatus);
    QFETCH(QStringList, requests);
    QFETCH(qint64, finalId);
    auto posts = std::make_shared<int>(0);
    // The first POST, the home page's create, is answered after 200 ms with the row's status.
    // Every later POST gets "43" at once.
    _session.server->setHandler(
        "POST", QRegularExpression("hmi"), [posts, createStatus](const StandinRequest&) {
            ++*posts;
            if (*posts == 1)
                return createStatus == 200 ? answer(200, "42", 200) : jsonAnswer(createStatus, "{}", 200);
            return answer(200, "43");
        });
    _session.server->setAnswer("PUT", "hmi/42", answer(200));
    const std::shared_ptr<HmiModel> hmi = hmiWithWidgets(-1, {widget(1, "Level", -1), widget(2, "Flow", -1)});

    HmiRepository homeRepository;
    // The create starts on its own repository before the editor's save is added, so the save is
    // sent while that POST is still unanswered.
    QCoro::Task<bool> create = homeRepository.saveHmi(hmi);
    HmiRepository editorRepository;
    HmiEditBloc bloc(editorRepository);
    Recorder recorder(bloc);
    bloc.add(HmiEditSaveChangesEvent{hmi});
    QVERIFY(recorder.waitFor("saved"));
    try {
        // awaitTask rethrows the create's failure; a throw is only expected in the 500 row.
        awaitTask(std::move(create));
    } catch (...) {
        QCOMPARE(createStatus, 500);
    }

    QStringList sent;
    for (const StandinRequest& request : _session.server->requests())
        sent.append(QString::fromUtf8(request.method) + ' ' + request.path);
    QCOMPARE(sent, requests);
    QCOMPARE(hmi->id, finalId);
    const json last = json::parse(_session.server->requests().last().body.toStdString());
    // Each widget in the last body carries 42 after a successful create, and still -1 when the
    // create failed.
    for (const json& widget : last["widgets"])
        QCOMPARE(widget["hmiId"], json(createStatus == 200 ? 42 : -1));
}

// Three ids: from the check event on, the three are read in turn at every tick until none is pending,
// and then nothing more is read. A failed read is apiFailure in its place.
QTEST_MAIN(TestHmiEditBloc)
#include "test_hmi_edit_bloc.moc"
