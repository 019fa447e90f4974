#include "widgets/hmi/hmiWidgets/hmi_tank_graph_widget_state.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QPointer>
#include <QtTest>
#include <memory>

#include "bloc/hmi_edit/hmi_edit_test_support.h"
#include "widget_models.h"

using namespace hmi_edit_test;

namespace {

const QString trendPath = QStringLiteral("mobile/hmi/4/widget/40/trend");

QByteArray trendBody(std::initializer_list<const char*> values) {
    QByteArray body = "[";
    for (const char* number : values) {
        if (body.size() > 1)
            body += ',';
        body += R"({"widgetId":40,"accountId":1,"value":)" + QByteArray(number) +
                R"(,"timestamp":"2024-03-01T10:00:00Z","deviceId":102,"channelId":1})";
    }
    return body + "]";
}

std::shared_ptr<HmiWidgetModel> tank(std::optional<qint64> hmiId) {
    TagModel tag;
    tag.channelId = 1;
    tag.rangeMin = 0;
    tag.rangeMax = 10;
    tag.units = QStringLiteral("ft");
    auto model = widget_models::widget(QStringLiteral("tank_graph_1"), {tag});
    model->id = 40;
    model->hmiId = hmiId;
    return model;
}

QList<double> trendValues(const HmiTankGraphWidgetState& state) {
    QList<double> values;
    for (const QPointF& point : state.chart().points)
        values.append(point.y());
    return values;
}

} // namespace

// The tank's own trend reads against the stand-in: the first one after the delay, the periodic ones,
// time-outs, failures, overlapping answers and the state going while a read is out.
class TestHmiTankGraphWidgetState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unsavedHmiSendsNothing();
    void savedHmiReadsAfterTheDelay();
    void timedOutReadGivesAnEmptyChartAndItsAnswerIsDropped();
    void failedPeriodicReadKeepsTheChart();
    void rebuildsDoNotDelayThePeriod();
    void olderAnswerAfterANewerReadIsDropped();
    void nothingIsAddedOnceTheStateIsGone();

private:
    std::unique_ptr<HmiTankGraphWidgetState> makeState(std::shared_ptr<HmiWidgetModel> model, int delayMs,
                                                       int timeoutMs, int periodMs);

    StandinSession _session;
};

void TestHmiTankGraphWidgetState::initTestCase() {
    QVERIFY2(StandinSession::hasSecretService(),
             "Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
}

void TestHmiTankGraphWidgetState::init() {
    QVERIFY(_session.start());
}

void TestHmiTankGraphWidgetState::cleanup() {
    // A periodic read may have started just before its state went; it ends on the stand-in's quick
    // answer, before the client it uses goes.
    QTest::qWait(250);
    _session.stop();
}

std::unique_ptr<HmiTankGraphWidgetState>
TestHmiTankGraphWidgetState::makeState(std::shared_ptr<HmiWidgetModel> model, int delayMs, int timeoutMs,
                                       int periodMs) {
    auto state = std::make_unique<HmiTankGraphWidgetState>();
    state->setFirstFetchDelayMs(delayMs);
    state->setFetchTimeoutMs(timeoutMs);
    state->setPeriodMs(periodMs);
    state->setModel(HmiWidgetModelRef(std::move(model)));
    return state;
}

void TestHmiTankGraphWidgetState::unsavedHmiSendsNothing() {
    const auto state = makeState(tank(-1), 100, 1000, 150);
    QVERIFY(!state->hasTrend());
    QTRY_VERIFY(state->hasTrend());
    QCOMPARE(state->pointCount(), 0);
    QCOMPARE(state->minY(), -0.5);
    QCOMPARE(state->maxY(), 10.5);
    // Periodic firings pass too, without an id to read with.
    QTest::qWait(400);
    QCOMPARE(_session.requestsTo("GET", QStringLiteral("mobile/hmi")).size(), 0);
    QCOMPARE(state->trendRevision(), 1);
}

void TestHmiTankGraphWidgetState::savedHmiReadsAfterTheDelay() {
    _session.server->setAnswer("GET", trendPath, jsonAnswer(200, trendBody({"2", "null", "7.5"})));
    const auto state = makeState(tank(4), 300, 2000, 60000);
    QTest::qWait(150);
    QCOMPARE(_session.requestsTo("GET", trendPath).size(), 0);
    QTRY_VERIFY(state->hasTrend());
    const QList<StandinRequest> requests = _session.requestsTo("GET", QStringLiteral("mobile/hmi"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].path, trendPath);
    QCOMPARE(state->chart().points, (QList<QPointF>{{0, 2}, {2, 7.5}}));
    QCOMPARE(state->maxX(), 3.0);
}

void TestHmiTankGraphWidgetState::timedOutReadGivesAnEmptyChartAndItsAnswerIsDropped() {
    _session.server->setAnswer("GET", trendPath, jsonAnswer(200, trendBody({"4", "5"}), 600));
    const auto state = makeState(tank(4), 10, 150, 60000);
    QTRY_VERIFY(state->hasTrend());
    QCOMPARE(state->pointCount(), 0);
    QCOMPARE(state->minY(), -0.5);
    QTest::qWait(900);
    QCOMPARE(state->trendRevision(), 1);
    QCOMPARE(state->pointCount(), 0);
}

void TestHmiTankGraphWidgetState::failedPeriodicReadKeepsTheChart() {
    _session.server->setAnswer("GET", trendPath, jsonAnswer(200, trendBody({"3", "4"})));
    const auto state = makeState(tank(4), 10, 1000, 200);
    QTRY_COMPARE(trendValues(*state), (QList<double>{3, 4}));
    _session.server->setAnswer("GET", trendPath, jsonAnswer(500, R"({"error":"down"})"));
    QVERIFY(_session.waitForRequests("GET", trendPath, 3));
    QTest::qWait(100);
    QCOMPARE(trendValues(*state), (QList<double>{3, 4}));
    QCOMPARE(state->trendRevision(), 1);
}

void TestHmiTankGraphWidgetState::rebuildsDoNotDelayThePeriod() {
    _session.server->setAnswer("GET", trendPath, jsonAnswer(200, trendBody({"1"})));
    auto model = tank(4);
    const auto state = makeState(model, 10, 1000, 300);
    QElapsedTimer clock;
    clock.start();
    // A live update every 100 ms rebuilds the view, three times within each period.
    int revision = 0;
    while (clock.elapsed() < 1100) {
        model->setValues({widget_models::value(double(revision))});
        state->setRevision(++revision);
        QTest::qWait(100);
    }
    // The first read and one at 300, 600 and 900 ms; a period restarted by each rebuild would never fire.
    const qsizetype reads = _session.requestsTo("GET", trendPath).size();
    QVERIFY2(reads >= 3 && reads <= 4, qPrintable(QString::number(reads)));
}

void TestHmiTankGraphWidgetState::olderAnswerAfterANewerReadIsDropped() {
    // Shared with the handler, which may still answer a read while the test is cleaned up.
    const auto reads = std::make_shared<int>(0);
    _session.server->setHandler("GET", QRegularExpression(QRegularExpression::escape(trendPath)),
                                [reads](const StandinRequest&) {
                                    if ((*reads)++ == 0)
                                        return jsonAnswer(200, trendBody({"9", "9"}), 700);
                                    return jsonAnswer(200, trendBody({"1", "2", "3"}));
                                });
    const auto state = makeState(tank(4), 10, 5000, 250);
    QTRY_COMPARE(trendValues(*state), (QList<double>{1, 2, 3}));
    // The first read's answer arrives after the newer one's.
    QTest::qWait(900);
    QCOMPARE(trendValues(*state), (QList<double>{1, 2, 3}));
}

void TestHmiTankGraphWidgetState::nothingIsAddedOnceTheStateIsGone() {
    _session.server->setAnswer("GET", trendPath, jsonAnswer(200, trendBody({"5"}), 300));
    auto state = makeState(tank(4), 10, 150, 60000);
    QVERIFY(_session.waitForRequests("GET", trendPath, 1));
    state.reset();
    // Past the time-out and the answer, either of which would reach the gone state: the sanitizer
    // build reports any such use.
    QTest::qWait(500);
    QCOMPARE(_session.requestsTo("GET", trendPath).size(), 1);
}

QTEST_GUILESS_MAIN(TestHmiTankGraphWidgetState)
#include "test_hmi_tank_graph_widget_state.moc"
