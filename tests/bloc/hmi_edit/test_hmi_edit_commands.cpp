/*
 * Tests how HmiEditBloc sends widget commands and then polls their statuses. A POST to hmi/command
 * returns ids. A status check starts a timer whose period each test sets with
 * setStatusCheckIntervalMs, and each tick GETs hmi/command/<id> for the pending ids. Handlers
 * script the answers to writes and reads, and the Recorder lists the described states. The tests
 * compare those states with the requests the server saw, including after the bloc is closed or
 * destroyed.
 */
#include "data/repository/hmi_repository.h"
#include "demo_data.h"

#include <QtTest>
#include <map>

#include "bloc/hmi_edit/hmi_edit_test_support.h"

using namespace hmi_edit_test;

namespace {

// Scripts the status reads for each id from its own list and counts reads per id. Once the list is
// used up, its last entry repeats, and a negative entry becomes an HTTP 500. For {-1, 0, 3}, read
// 0 is a 500, read 1 answers 0, and every later read answers 3.
struct StatusScript {
    std::map<qint64, std::vector<int>> answers;
    int delayMs = 0;
    std::map<qint64, int> reads;

    StandinAnswer answerFor(qint64 id) {
        // at() throws for an id that has no script.
        const std::vector<int>& list = answers.at(id);
        // The first read of an id inserts a zero count, then increments it.
        const int read = reads[id]++;
        const int status = list[size_t(std::min<int>(read, int(list.size()) - 1))];
        if (status < 0)
            return jsonAnswer(500, R"({"error":"busy"})", delayMs);
        return jsonAnswer(200, QByteArray::number(status), delayMs);
    }
};

} // namespace

class TestHmiEditCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsAreCheckedUntilSettled();
    void writeAnswers_data();
    void writeAnswers();
    void statusAnswers_data();
    void statusAnswers();
    void overlappingSendsReachTheListener();
    void slowStatusReadsNeverOverlap();
    void closingDuringACheckPostsNothing();
    void demoCommandIsAcknowledged();

private:
    StandinSession _session;
};

void TestHmiEditCommands::initTestCase() {
    QVERIFY2(StandinSession::hasSecretService(),
             "Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
}

void TestHmiEditCommands::init() {
    QVERIFY(_session.start());
}

void TestHmiEditCommands::cleanup() {
    _session.stop();
}

void TestHmiEditCommands::commandsAreCheckedUntilSettled() {
    _session.server->setAnswer("POST", "hmi/command", jsonAnswer(200, "[5001, 5002, 5003]"));
    StatusScript script;
    script.answers = {{5001, {1, 2}}, {5002, {-1, 0, 3}}, {5003, {2}}};
    // Copied into a shared_ptr so that every copy of the handler lambda changes the same read
    // counts; the local script is not used after this.
    auto shared = std::make_shared<StatusScript>(script);
    const QRegularExpression statusPath("hmi/command/(\\d+)");
    _session.server->setHandler("GET", statusPath, [shared, statusPath](const StandinRequest& request) {
        // The captured digits of the path are the command id that is looked up.
        return shared->answerFor(statusPath.match(request.path).captured(1).toLongLong());
    });

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    bloc.setStatusCheckIntervalMs(40);
    Recorder recorder(bloc);
    CommandListener listener(bloc);
    bloc.add(HmiEditNormalEvent{});
    bloc.add(HmiEditSendCommandEvent{{command(7, 3, 12.5), command(7, 4, 1.0), command(7, 5, 0.0)}, 7});
    // Four states: viewing, in flight, sent with the ids, and viewing again.
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == 4; }, 5000));
    // The check event started a timer; no read runs at once.
    QVERIFY(_session.requestsTo("GET", "hmi/command/").isEmpty());
    QVERIFY(recorder.waitFor("statuses 7 [5001,5002,5003] acknowledged,timeout,acknowledged"));
    QVERIFY(recorder.waitFor("normal"));
    // Settled: the timer is gone, nothing more is read.
    QTest::qWait(4 * bloc.statusCheckIntervalMs());

    // Each batch of statuses is followed by "normal". In these rows 1 reads as inflight, 2 as
    // acknowledged, 0 as idle, 3 as timeout, and an HTTP 500 as apiFailure. After the third tick
    // no id is inflight, so the checks stop.
    QCOMPARE(recorder.states, (QStringList{
                                  "normal",
                                  "in flight 7",
                                  "sent 7 [5001,5002,5003]",
                                  "normal",
                                  "statuses 7 [5001,5002,5003] inflight,apiFailure,acknowledged",
                                  "normal",
                                  "statuses 7 [5001,5002,5003] acknowledged,idle,acknowledged",
                                  "normal",
                                  "statuses 7 [5001,5002,5003] acknowledged,timeout,acknowledged",
                                  "normal",
                              }));
    QStringList reads;
    for (const StandinRequest& request : _session.requestsTo("GET", "hmi/command/"))
        reads.append(request.path.mid(QStringLiteral("hmi/command/").size()));
    // Three ticks, each reading all three ids in their sent order, give nine reads.
    QCOMPARE(reads, (QStringList{"5001", "5002", "5003", "5001", "5002", "5003", "5001", "5002", "5003"}));
    // Sent as the dialog built them: local time without Z, the channel by its slot number.
    const QList<StandinRequest> writes = _session.requestsTo("POST", "hmi/command");
    QCOMPARE(writes.size(), 1);
    const json body = json::parse(writes[0].body.toStdString());
    QCOMPARE(body.size(), size_t(3));
    // The first command's body is compared as exact JSON text, so key order and number format
    // matter.
    QCOMPARE(body[0].dump(),
             std::string(R"({"widgetId":7,"accountId":1,"value":12.5,)"
                         R"("timestamp":"2024-03-01 10:00:00.000","deviceId":102,"channelId":3})"));
    QCOMPARE(body[2]["channelId"], json(5));
}

void TestHmiEditCommands::writeAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("states");
    // The columns are the write's status, its body, and the states expected up to the end of the
    // send.
    QTest::newRow("ids") << 200 << QByteArray("[5001, 5002]")
                         << QStringList{"in flight 7", "sent 7 [5001,5002]", "normal"};
    // Fractions and strings in the answer are dropped; only the whole numbers become ids.
    QTest::newRow("only the whole numbers") << 200 << QByteArray(R"([5001, 2.5, "x", 5002])")
                                            << QStringList{"in flight 7", "sent 7 [5001,5002]", "normal"};
    // No ids: the check starts no timer.
    QTest::newRow("no list") << 200 << QByteArray(R"({"ids": [5001]})")
                             << QStringList{"in flight 7", "sent 7 []", "normal"};
    QTest::newRow("HTTP 202") << 202 << QByteArray("[5001]")
                              << QStringList{"in flight 7",
                                             "send failed 7: Write command failed with HTTP code 202"};
    QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"error":"down"})")
                              << QStringList{"in flight 7",
                                             "send failed 7: HTTP request failed [bad response]\n"
                                             "Error: {\"error\":\"down\"}"};
}

void TestHmiEditCommands::writeAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, states);
    _session.server->setAnswer("POST", "hmi/command", jsonAnswer(status, body));
    _session.server->setHandler("GET", QRegularExpression("hmi/command/\\d+"),
                                [](const StandinRequest&) { return jsonAnswer(200, "2"); });

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    bloc.setStatusCheckIntervalMs(20);
    Recorder recorder(bloc);
    CommandListener listener(bloc);
    bloc.add(HmiEditSendCommandEvent{{command(7, 3, 1.0)}, 7});
    QVERIFY2(recorder.waitFor(states.last()), qPrintable(recorder.states.join(" | ")));
    // Both rows that send 5001 and 5002 go on to one check. Each read answers 2, which reads as
    // acknowledged, so two GETs settle the batch and nothing follows.
    const bool checks = states.contains("sent 7 [5001,5002]");
    if (checks) {
        QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == states.size() + 2; }, 5000));
        states << "statuses 7 [5001,5002] acknowledged,acknowledged"
               << "normal";
    } else {
        // Nothing is checked: no timer runs.
        QTest::qWait(5 * bloc.statusCheckIntervalMs());
    }

    QCOMPARE(recorder.states, states);
    QCOMPARE(_session.requestsTo("GET", "hmi/command/").size(), checks ? 2 : 0);
}

// A real is cut to its integer part, so 3.9 reads as 3, timeout. Numbers outside the known
// statuses read as unknown. A text, a non-200 status or a dropped connection reads as apiFailure.
void TestHmiEditCommands::statusAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("read");
    QTest::newRow("acknowledged") << 200 << QByteArray("2") << false << "acknowledged";
    QTest::newRow("a real, its integer part") << 200 << QByteArray("3.9") << false << "timeout";
    QTest::newRow("beyond the list") << 200 << QByteArray("7") << false << "unknown";
    QTest::newRow("below the list") << 200 << QByteArray("-1") << false << "unknown";
    QTest::newRow("a text") << 200 << QByteArray(R"("done")") << false << "apiFailure";
    QTest::newRow("HTTP 404") << 404 << QByteArray(R"({"error":"none"})") << false << "apiFailure";
    QTest::newRow("dropped") << 200 << QByteArray() << true << "apiFailure";
}

void TestHmiEditCommands::statusAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(QString, read);
    StandinAnswer reply = jsonAnswer(status, body);
    reply.dropConnection = drop;
    _session.server->setAnswer("GET", "hmi/command/5001", reply);

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    bloc.setStatusCheckIntervalMs(20);
    Recorder recorder(bloc);
    // The check is started directly, without a send, so the first state is the viewing mode it
    // sets.
    bloc.add(HmiEditCheckCommandStatusEvent{{5001}, 9});
    QVERIFY(recorder.waitFor("statuses 9 [5001] " + read));
    QCOMPARE(recorder.states, (QStringList{"normal", "statuses 9 [5001] " + read}));
}

// One widget's state that follows another's is a new state, so each write reaches the listener.
void TestHmiEditCommands::overlappingSendsReachTheListener() {
    // Each write gets one id, the widget id times 100; widget 7 is answered after 50 ms and widget
    // 8 after 250 ms.
    _session.server->setHandler("POST", QRegularExpression("hmi/command"), [](const StandinRequest& request) {
        const json values = json::parse(request.body.toStdString());
        const qint64 widgetId = values[0]["widgetId"].get<qint64>();
        // The first write is answered first.
        return jsonAnswer(200, "[" + QByteArray::number(widgetId * 100) + "]", widgetId == 7 ? 50 : 250);
    });

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    Recorder recorder(bloc);
    bloc.add(HmiEditSendCommandEvent{{command(7, 3, 1.0)}, 7});
    bloc.add(HmiEditSendCommandEvent{{command(8, 3, 1.0)}, 8});
    QVERIFY(recorder.waitFor("sent 8 [800]"));
    // Both in-flight states are recorded before either write is answered.
    QCOMPARE(recorder.states, (QStringList{"in flight 7", "in flight 8", "sent 7 [700]", "sent 8 [800]"}));
}

// A read slower than the period: the ticks during it are skipped, so each check is one read and its
// update, and the settled batch reads nothing more.
void TestHmiEditCommands::slowStatusReadsNeverOverlap() {
    StatusScript script;
    // Three reads, each answered after 120 ms, answer 1, 1 and 2, while the period is 25 ms.
    script.answers = {{5001, {1, 1, 2}}};
    script.delayMs = 120;
    auto shared = std::make_shared<StatusScript>(script);
    _session.server->setHandler("GET", QRegularExpression("hmi/command/5001"),
                                [shared](const StandinRequest&) { return shared->answerFor(5001); });

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    bloc.setStatusCheckIntervalMs(25);
    Recorder recorder(bloc);
    CommandListener listener(bloc);
    bloc.add(HmiEditCheckCommandStatusEvent{{5001}, 7});
    QVERIFY(recorder.waitFor("statuses 7 [5001] acknowledged"));
    // The extra wait gives time for a fourth read to appear if one were made.
    QTest::qWait(300);

    QCOMPARE(recorder.states,
             (QStringList{"normal", "statuses 7 [5001] inflight", "normal", "statuses 7 [5001] inflight",
                          "normal", "statuses 7 [5001] acknowledged", "normal"}));
    QCOMPARE(_session.requestsTo("GET", "hmi/command/").size(), 3);
}

void TestHmiEditCommands::closingDuringACheckPostsNothing() {
    // The read answers 1, still pending, after 150 ms, so the bloc is closed while it runs.
    _session.server->setAnswer("GET", "hmi/command/5001", jsonAnswer(200, "1", 150));
    HmiRepository repository;
    auto bloc = std::make_unique<HmiEditBloc>(repository);
    bloc->setStatusCheckIntervalMs(20);
    auto emitted = std::make_shared<int>(0);
    // The count is taken straight from stateChanged, so it also covers states emitted after close.
    QObject::connect(bloc.get(), &BlocBase::stateChanged, [emitted] { ++*emitted; });
    bloc->add(HmiEditCheckCommandStatusEvent{{5001}, 7});
    QVERIFY(_session.waitForRequests("GET", "hmi/command/5001", 1));
    QCOMPARE(*emitted, 1); // the check event's viewing mode

    // After close, the pending answer emits no state and no further read is made during the next
    // 300 ms.
    bloc->close();
    QTest::qWait(300);
    QCOMPARE(*emitted, 1);
    QCOMPARE(_session.requestsTo("GET", "hmi/command/").size(), 1);
    // Gone while a read is answered: the check stops at its guard.
    _session.server->setAnswer("GET", "hmi/command/5002", jsonAnswer(200, "1", 100));
    auto second = std::make_unique<HmiEditBloc>(repository);
    second->setStatusCheckIntervalMs(20);
    second->add(HmiEditCheckCommandStatusEvent{{5002}, 7});
    QVERIFY(_session.waitForRequests("GET", "hmi/command/5002", 1));
    // The bloc is destroyed while its read is still unanswered; only that one read is expected.
    second.reset();
    QTest::qWait(200);
    QCOMPARE(_session.requestsTo("GET", "hmi/command/5002").size(), 1);
}

// The demo service acknowledges a command on its second read.
void TestHmiEditCommands::demoCommandIsAcknowledged() {
    demo::installHmis(*_session.server);
    HmiRepository repository;
    HmiEditBloc bloc(repository);
    bloc.setStatusCheckIntervalMs(30);
    Recorder recorder(bloc);
    CommandListener listener(bloc);
    bloc.add(HmiEditSendCommandEvent{{command(7, 3, 1.0)}, 7});
    QVERIFY(recorder.waitFor("normal"));
    QVERIFY(recorder.states.size() >= 2);
    // States[1] is expected to be the sent state; its id list is reused in the expected status
    // texts.
    const QString sent = recorder.states[1];
    QVERIFY2(sent.startsWith("sent 7 [") && !sent.endsWith("[]"), qPrintable(sent));
    const QString ids = sent.mid(QStringLiteral("sent 7 ").size());
    QVERIFY(recorder.waitFor("statuses 7 " + ids + " acknowledged"));
    QVERIFY(recorder.states.contains("statuses 7 " + ids + " inflight"));
}

QTEST_MAIN(TestHmiEditCommands)
#include "test_hmi_edit_commands.moc"
