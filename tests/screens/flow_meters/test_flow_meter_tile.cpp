/*
 * Checks FlowMeterTile's static figureText on a table of doubles, one of them absent, then builds
 * tiles from a filled model and from an empty one and compares name() and lines() in full.
 */
#include "data/models/flow_meter_data_model.h"
#include "screens/flow_meters/flow_meter_tile.h"

#include <QtTest>

// What a flow meter tile writes: the shortest figure that reads back, ".0" on whole numbers, "null" for a
// missing value, and the labels with the blank after each figure.
class TestFlowMeterTile : public QObject {
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void lines();
    void missingRecordValues();
};

void TestFlowMeterTile::figures_data() {
    QTest::addColumn<double>("figure");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 12.0 << true << "12.0";
    QTest::newRow("fraction") << 3.75 << true << "3.75";
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the shortest text that reads back needs 17
    // significant digits.
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << true << "0.30000000000000004";
    QTest::newRow("large whole in plain notation") << 1e20 << true << "100000000000000000000.0";
    // 1e20 still prints in plain digits while 1e21 switches to exponent form, so these two rows
    // pin down the threshold.
    QTest::newRow("from 1e21 the exponent form") << 1e21 << true << "1e+21";
    QTest::newRow("below 0.000001 the exponent form") << 2.5e-7 << true << "2.5e-7";
    QTest::newRow("0.000001 stays plain") << 1e-6 << true << "0.000001";
    QTest::newRow("negative") << -42.5 << true << "-42.5";
    QTest::newRow("zero") << 0.0 << true << "0.0";
    QTest::newRow("missing") << 0.0 << false << "null";
}

void TestFlowMeterTile::figures() {
    QFETCH(double, figure);
    QFETCH(bool, present);
    QFETCH(QString, text);
    // When present is false the tile gets nullopt and the figure column is ignored.
    QCOMPARE(FlowMeterTile::figureText(present ? std::optional(figure) : std::nullopt), text);
}

void TestFlowMeterTile::lines() {
    auto meter = std::make_shared<FlowMeterDataModel>();
    meter->name = QStringLiteral("Booster Bypass");
    meter->locationName = QStringLiteral("North Lift Station");
    // flowYesterday is never set, so the "Yesterday" line shows null while its neighbours show
    // figures.
    meter->flowToday = 12;
    meter->flowThisWeek = 3.75;
    meter->flowLastWeek = 1e21;
    meter->flowThisMonth = 84;
    meter->flowLastMonth = 0.5;
    const FlowMeterTile tile{meter, {}};
    QCOMPARE(tile.name(), QStringLiteral("Booster Bypass"));
    QCOMPARE(tile.lines(), (QStringList{"Location: North Lift Station", "Flow Today: 12.0 ",
                                        "Yesterday : null ", "This Week : 3.75 ", "Last Week : 1e+21 ",
                                        "This Month: 84.0 ", "Last Month: 0.5 "}));
}

// A meter the service sent with nothing but its id.
void TestFlowMeterTile::missingRecordValues() {
    // A default-built model has every field absent, so the name and each line print "null".
    const FlowMeterTile tile{std::make_shared<FlowMeterDataModel>(), {}};
    QCOMPARE(tile.name(), QStringLiteral("null"));
    QCOMPARE(tile.lines(),
             (QStringList{"Location: null", "Flow Today: null ", "Yesterday : null ", "This Week : null ",
                          "Last Week : null ", "This Month: null ", "Last Month: null "}));
}

QTEST_GUILESS_MAIN(TestFlowMeterTile)
#include "test_flow_meter_tile.moc"
