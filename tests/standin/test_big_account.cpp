#include "demo_big_account.h"
#include "demo_data.h"
#include "standin_server.h"
#include "standin_thread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QtTest>
#include <memory>
#include <simdjson.h>

namespace {

using Element = simdjson::dom::element;

// Read with simdjson, which stays quick on answers of megabytes under the sanitizers.
class Parsed {
public:
    explicit Parsed(const QByteArray& body) : _root(_parser.parse(body.constData(), size_t(body.size()))) {}
    Element root() const { return _root; }

private:
    simdjson::dom::parser _parser;
    Element _root;
};

size_t sizeOf(Element array) {
    return array.get_array().size();
}

std::string textOf(Element text) {
    return std::string(std::string_view(text.get_string()));
}

qint64 numberOf(Element number) {
    return number.get_int64();
}

Element lastOf(Element array) {
    Element last;
    for (Element element : array.get_array())
        last = element;
    return last;
}

} // namespace

// The big demo account: its size as promised, the same bytes on every making, served from its own thread.
class TestBigAccount : public QObject {
    Q_OBJECT

private slots:
    void answersHaveTheirSize() {
        const demo::big::Answers& answers = demo::big::answers();
        const Parsed devices(answers.devices);
        QCOMPARE(sizeOf(devices.root()), size_t(demo::big::deviceCount));
        for (Element device : devices.root().get_array())
            QCOMPARE(sizeOf(device["channels"]), size_t(demo::big::channelsPerDevice));
        const Parsed values(answers.values);
        QCOMPARE(sizeOf(values.root()), size_t(demo::big::deviceCount));
        for (Element device : values.root().get_array())
            QCOMPARE(sizeOf(device["values"]), size_t(demo::big::channelsPerDevice));
        QCOMPARE(sizeOf(Parsed(answers.alerts).root()["alertDefinitions"]),
                 size_t(demo::big::alertDefinitionCount));

        const Parsed hmis(answers.hmiList);
        const Element big = lastOf(hmis.root());
        QCOMPARE(numberOf(big["id"]), demo::big::hmiId);
        QCOMPARE(sizeOf(big["widgets"]), size_t(demo::big::widgetCount));
        QSet<QString> types;
        size_t tags = 0;
        for (Element widget : big["widgets"].get_array()) {
            types.insert(QString::fromStdString(textOf(widget["type"])));
            tags += sizeOf(widget["tags"]);
        }
        QCOMPARE(types, (QSet<QString>{"radial_gauge_1", "linear_gauge_1", "text_box_1", "tank_graph_1",
                                       "pump_controller_1", "led_1"}));
        // A value for every bound tag.
        QCOMPARE(sizeOf(Parsed(answers.hmiValues).root()), tags);
        const Parsed graphs(answers.graphs);
        QCOMPARE(numberOf(lastOf(graphs.root())["id"]), demo::big::trendGraphId);
        QCOMPARE(sizeOf(lastOf(graphs.root())["seriesList"]), size_t(demo::big::trendSeriesCount));
    }

    // Nothing in the answers may come from the clock or an unseeded generator.
    void answersAreTheSameEveryTime() {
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
        StandinThread service([](StandinServer& server) {
            demo::installAll(server);
            demo::big::install(server);
        });
        QVERIFY(!service.apiBaseUrl().isEmpty());
        QNetworkAccessManager network;
        const auto get = [&](const QString& path) {
            std::unique_ptr<QNetworkReply> reply(
                network.get(QNetworkRequest(service.apiBaseUrl().resolved(path))));
            if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20000))
                return std::pair(0, QByteArray());
            return std::pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                             reply->readAll());
        };
        const auto [devicesStatus, devices] = get(QStringLiteral("mobile/devices/%1").arg(demo::accountId));
        QCOMPARE(devicesStatus, 200);
        QVERIFY(devices == demo::big::answers().devices);
        QCOMPARE(get(QStringLiteral("mobile/devices/%1").arg(demo::emptyAccountId)).second, QByteArray("[]"));

        const QString period =
            QStringLiteral("?selectedPeriod.DateStart=2026-02-01T00:00:00.000Z"
                           "&selectedPeriod.DateEnd=2026-03-01T00:00:00.000Z&maxSampleCount=1000");
        const auto [bigStatus, bigTrend] =
            get(QStringLiteral("device/%1/channel/2/trend/").arg(demo::big::firstDeviceId) + period);
        QCOMPARE(bigStatus, 200);
        const Parsed trend(bigTrend);
        const Element samples = trend.root()["channelData"];
        QCOMPARE(sizeOf(samples), size_t(demo::big::trendSampleCap));
        QCOMPARE(textOf(samples.at(0)["timestamp"]), std::string("2026-02-01T00:00:00.000Z"));
        QCOMPARE(textOf(lastOf(samples)["timestamp"]), std::string("2026-03-01T00:00:00.000Z"));
        const auto [smallStatus, smallTrend] = get(QStringLiteral("device/101/channel/1/trend/") + period);
        QCOMPARE(smallStatus, 200);
        QVERIFY(sizeOf(Parsed(smallTrend).root()["channelData"]) > 0);
    }
};

QTEST_GUILESS_MAIN(TestBigAccount)
#include "test_big_account.moc"
