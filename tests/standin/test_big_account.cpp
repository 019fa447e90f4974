/*
 * Checks the big demo account's prebuilt JSON answers. The counts must match the constants in
 * `demo::big`, a second build must give identical bytes, and a StandinThread serving both the demo
 * and the big routes must return them over HTTP. `parsed` turns each answer body into nlohmann
 * JSON, throwing if the text is malformed.
 */
#include "demo_big_account.h"
#include "demo_data.h"
#include "standin_server.h"
#include "standin_thread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QtTest>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// nlohmann's `parse` over a character range throws on invalid JSON, which fails the test.
json parsed(const QByteArray& body) {
    return json::parse(body.constData(), body.constData() + body.size());
}

} // namespace

// The big demo account: its size as promised, the same bytes on every making, served from its own thread.
class TestBigAccount : public QObject {
    Q_OBJECT

private slots:
    void answersHaveTheirSize() {
        const demo::big::Answers& answers = demo::big::answers();
        const json devices = parsed(answers.devices);
        // Every device carries `channelsPerDevice` channels.
        QCOMPARE(devices.size(), size_t(demo::big::deviceCount));
        for (const json& device : devices)
            QCOMPARE(device["channels"].size(), size_t(demo::big::channelsPerDevice));
        const json values = parsed(answers.values);
        QCOMPARE(values.size(), size_t(demo::big::deviceCount));
        // Only the first device's value list is checked for its length.
        QCOMPARE(values.front()["values"].size(), size_t(demo::big::channelsPerDevice));
        QCOMPARE(parsed(answers.alerts)["alertDefinitions"].size(), size_t(demo::big::alertDefinitionCount));

        const json hmis = parsed(answers.hmiList);
        // The big HMI is the last one in the list, after the demo's own.
        const json& big = hmis.back();
        QCOMPARE(big["id"].get<qint64>(), demo::big::hmiId);
        QCOMPARE(big["widgets"].size(), size_t(demo::big::widgetCount));
        QSet<QString> types;
        qsizetype tags = 0;
        for (const json& widget : big["widgets"]) {
            types.insert(QString::fromStdString(widget["type"].get<std::string>()));
            tags += qsizetype(widget["tags"].size());
        }
        // Exactly these six widget types occur, each at least once.
        QCOMPARE(types, (QSet<QString>{"radial_gauge_1", "linear_gauge_1", "text_box_1", "tank_graph_1",
                                       "pump_controller_1", "led_1"}));
        // A value for every bound tag.
        QCOMPARE(qsizetype(parsed(answers.hmiValues).size()), tags);
        const json graphs = parsed(answers.graphs);
        QCOMPARE(graphs.back()["id"].get<qint64>(), demo::big::trendGraphId);
        QCOMPARE(graphs.back()["seriesList"].size(), size_t(demo::big::trendSeriesCount));
    }

    // Nothing in the answers may come from the clock or an unseeded generator.
    void answersAreTheSameEveryTime() {
        // Builds a fresh copy to compare byte for byte with the shared one.
        const demo::big::Answers again = demo::big::makeAnswers();
        const demo::big::Answers& first = demo::big::answers();
        QVERIFY(again.devices == first.devices);
        QVERIFY(again.values == first.values);
        QVERIFY(again.alerts == first.alerts);
        QVERIFY(again.hmiList == first.hmiList);
        QVERIFY(again.hmiValues == first.hmiValues);
    }

    // Over HTTP from the stand-in's own thread: the big reads replace the demo's, the trend of a big
    // device is at the cap, and the small demo's trend route still answers its own channels.
    void servedForTheDemoAccount() {
        // The callback installs the demo routes first, then the big account's, on the server that
        // the thread runs.
        StandinThread service([](StandinServer& server) {
            demo::installAll(server);
            demo::big::install(server);
        });
        QVERIFY(!service.apiBaseUrl().isEmpty());
        QNetworkAccessManager network;
        // Gives status 0 and an empty body if no reply arrives within 20 seconds. The `unique_ptr`
        // deletes each reply.
        const auto get = [&](const QString& path) {
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(service.apiBaseUrl().resolved(path))));
            if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20000))
                return std::pair(0, QByteArray());
            return std::pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
        };
        const auto [devicesStatus, devices] = get(QStringLiteral("mobile/devices/%1").arg(demo::accountId));
        QCOMPARE(devicesStatus, 200);
        QVERIFY(devices == demo::big::answers().devices);
        // The empty demo account answers with an empty list.
        QCOMPARE(get(QStringLiteral("mobile/devices/%1").arg(demo::emptyAccountId)).second, QByteArray("[]"));

        // The requested period runs from the start of February to the start of March, asking for
        // at most 1000 samples.
        const QString period = QStringLiteral("?selectedPeriod.DateStart=2026-02-01T00:00:00.000Z"
                                              "&selectedPeriod.DateEnd=2026-03-01T00:00:00.000Z&maxSampleCount=1000");
        const auto [bigStatus, bigTrend] =
            get(QStringLiteral("device/%1/channel/2/trend/").arg(demo::big::firstDeviceId) + period);
        QCOMPARE(bigStatus, 200);
        const json samples = parsed(bigTrend)["channelData"];
        // The big device's trend has exactly the cap's number of samples, spanning both ends of
        // the period.
        QCOMPARE(samples.size(), size_t(demo::big::trendSampleCap));
        QCOMPARE(samples.front()["timestamp"].get<std::string>(), std::string("2026-02-01T00:00:00.000Z"));
        QCOMPARE(samples.back()["timestamp"].get<std::string>(), std::string("2026-03-01T00:00:00.000Z"));
        // Device 101 belongs to the small demo, whose trend route must still answer.
        const auto [smallStatus, smallTrend] = get(QStringLiteral("device/101/channel/1/trend/") + period);
        QCOMPARE(smallStatus, 200);
        QVERIFY(!parsed(smallTrend)["channelData"].empty());
    }
};

QTEST_GUILESS_MAIN(TestBigAccount)
#include "test_big_account.moc"
