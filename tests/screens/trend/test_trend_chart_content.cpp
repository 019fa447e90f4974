/*
 * Checks TrendChartContent, which turns a saved graph, its fetched samples and the device list
 * into axes, lines and legend cells. It also checks the time-window arithmetic of TrendChartModel
 * and the legend column spans of TrendLegendModel. A shared static device list with decoy channels
 * and small builders for graphs and sample sets feed TrendChartContent::build and seriesName
 * directly, so no server or event loop is involved. The expectations set out the naming rule
 * (device name, underscore, channel name, with Unknown for anything missing), the choice between
 * slot and database id by part number, the scaling of samples by one hundredth, and how missing
 * devices change the result kind.
 */
#include "data/models/channel_model.h"
#include "screens/trend/trend_chart_content.h"
#include "screens/trend/trend_chart_model.h"
#include "screens/trend/trend_legend_model.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

using Devices = std::vector<std::shared_ptr<DeviceModel>>;
using Range = std::pair<std::optional<double>, std::optional<double>>;

// Builds a channel whose database id and slot string can differ; the optional range becomes
// rangeMin and rangeMax, and a default Range leaves both unset.
std::shared_ptr<ChannelModel> channel(qint64 id, QString slot, std::optional<QString> name,
                                      Range range = {}) {
    auto model = std::make_shared<ChannelModel>();
    model->id = id;
    model->channelId = std::move(slot);
    model->channelName = std::move(name);
    model->rangeMin = range.first;
    model->rangeMax = range.second;
    return model;
}

// Builds a device; a nullopt name or part number lets the tests reach the Unknown fallback and the
// by-database-id lookup.
std::shared_ptr<DeviceModel> device(qint64 id, std::optional<QString> name, std::optional<QString> partNumber,
                                    std::vector<std::shared_ptr<ChannelModel>> channels) {
    auto model = std::make_shared<DeviceModel>();
    model->id = id;
    model->name = std::move(name);
    model->partNumber = std::move(partNumber);
    model->channels = std::move(channels);
    return model;
}

// Each device has a decoy: a channel whose database id equals another channel's slot number, so a lookup
// by the wrong rule finds the wrong name.
const Devices& devices() {
    // Built once on the first call and shared by every test, so the same device pointers back
    // every lookup.
    static const Devices list{
        device(101, "Lift", "KV-200",
               {channel(2, "9", "Decoy by id"), channel(1011, "1", "Level", {0.0, 20.0}),
                channel(1012, "2", "Pressure", {0.0, 100.0})}),
        device(102, "Panel", "DAXO-8",
               {channel(7, "1", "Decoy by id"), channel(1027, "7", "Flow", {50.0, 50.0})}),
        device(103, "Reservoir", "QM-4",
               {channel(1036, "6", "Decoy by slot"), channel(6, "3", "Turbidity", {0.0, 10.0})}),
        device(104, "Well", std::nullopt, {channel(4101, "AI1", "Depth", {std::nullopt, 400.0})}),
        device(105, "Lower", "kv-9", {channel(1051, "3", "Decoy by slot"), channel(3, "1", "By id")}),
        device(106, std::nullopt, "KV-1", {channel(1061, "1", std::nullopt)}),
    };
    return list;
}

// Each tuple is device id, channel number and colour, in the order in which the series, axes,
// lines and legend cells are expected to appear.
std::shared_ptr<SavedTrendGraphModel> graphOf(QList<std::tuple<qint64, qint64, QRgb>> series) {
    auto graph = std::make_shared<SavedTrendGraphModel>();
    for (const auto& [deviceId, channelId, color] : series) {
        auto entry = std::make_shared<TrendSeriesModel>();
        entry->deviceId = deviceId;
        entry->channelId = channelId;
        entry->color = QColor::fromRgba(color);
        graph->seriesList.push_back(entry);
    }
    return graph;
}

// Samples start at one fixed UTC instant and step one minute per value, so sample i lies 60*i
// seconds after the first; the time-window and trackball tests rely on that spacing.
TrendSeriesValuesModel samplesOf(qint64 deviceId, qint64 channelNumber, QList<double> values) {
    TrendSeriesValuesModel entry;
    entry.deviceId = deviceId;
    entry.channelNumber = channelNumber;
    const QDateTime first(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    for (qsizetype index = 0; index < values.size(); ++index)
        entry.channelData.push_back(TrendSeriesValueModel{values[index], first.addSecs(60 * index)});
    return entry;
}

// Series colours; only their identity matters, since the tests check whether a line kept its own
// series colour.
constexpr QRgb blue = 0xFF2196F3;
constexpr QRgb green = 0xFF4CAF50;
constexpr QRgb orange = 0xFFFF9800;
constexpr QRgb red = 0xFFF44336;

} // namespace

class TestTrendChartContent : public QObject {
    Q_OBJECT

private slots:
    void lookupByPartNumber_data();
    void lookupByPartNumber();
    void fourSeriesAxes();
    void linesValuesColoursAndBinding();
    void splitLines_data();
    void splitLines();
    void firstDeviceMissing();
    void laterDeviceMissing();
    void timeWindowZoomAndPan();
    void legendSpans_data();
    void legendSpans();
};

// Rows pair a device and channel number with the expected name; the decoys in devices() make a
// wrong lookup rule yield a visible wrong name rather than Unknown.
void TestTrendChartContent::lookupByPartNumber_data() {
    QTest::addColumn<qint64>("deviceId");
    QTest::addColumn<qint64>("channelNumber");
    QTest::addColumn<QString>("name");

    // KV-200 looks up by slot: number 2 finds the channel in slot "2", Pressure, whereas a lookup
    // by id would hit the decoy whose id is 2.
    QTest::newRow("KV by slot") << qint64(101) << qint64(2) << "Lift_Pressure";
    // Under the slot rule 1012 matches no slot string, so the channel half falls back to Unknown
    // even though a channel with that id exists.
    QTest::newRow("KV: a database id is no slot") << qint64(101) << qint64(1012) << "Lift_Unknown";
    QTest::newRow("DAXO by slot") << qint64(102) << qint64(7) << "Panel_Flow";
    // QM-4 looks up by database id: 6 finds Turbidity, while the decoy sits in slot "6".
    QTest::newRow("QM by database id") << qint64(103) << qint64(6) << "Reservoir_Turbidity";
    QTest::newRow("no part number: by database id") << qint64(104) << qint64(4101) << "Well_Depth";
    // kv-9 differs from the KV prefix only in case and still uses database ids: 3 finds By id, not
    // the decoy in slot "3".
    QTest::newRow("lower-case prefix: by database id") << qint64(105) << qint64(3) << "Lower_By id";
    QTest::newRow("missing channel") << qint64(104) << qint64(1) << "Well_Unknown";
    // An unknown device makes both halves Unknown.
    QTest::newRow("missing device") << qint64(999) << qint64(1) << "Unknown_Unknown";
    // Device 106 has no name and its slot-1 channel has no name, so both halves fall back even
    // though both lookups succeed.
    QTest::newRow("no names") << qint64(106) << qint64(1) << "Unknown_Unknown";
}

void TestTrendChartContent::lookupByPartNumber() {
    QFETCH(qint64, deviceId);
    QFETCH(qint64, channelNumber);
    QFETCH(QString, name);
    QCOMPARE(TrendChartContent::seriesName(devices(), deviceId, channelNumber), name);
}

// The primary axis scales itself and prints three decimals; series 2 stands with it, 3 and 4 opposite;
// the further axes carry their channel's range as stored, except one that holds nothing.
void TestTrendChartContent::fourSeriesAxes() {
    // Four series over three devices; only the first has values, which is enough for the primary
    // axis to scale itself while the others take their ranges from the channels.
    const auto graph = graphOf({{101, 1, blue}, {101, 2, green}, {103, 6, orange}, {102, 7, red}});
    const std::vector<TrendSeriesValuesModel> samples{samplesOf(101, 1, {2500.0, 3000.0}),
                                                      samplesOf(101, 2, {}), samplesOf(103, 6, {}),
                                                      samplesOf(102, 7, {})};
    const TrendChartContent content = TrendChartContent::build(graph.get(), &samples, devices());
    QCOMPARE(content.kind, TrendChartContent::Kind::Chart);
    // One axis per series, in series order.
    QCOMPARE(content.axes.size(), size_t(4));

    // Tuple fields are axis name, right side, min, max and label format; only the primary axis
    // carries a format, and Flow's stored range 50..50 has zero width, so it comes out with no
    // bounds.
    const QList<std::tuple<QString, bool, std::optional<double>, std::optional<double>, QString>> expected{
        {"Lift_Level", false, std::nullopt, std::nullopt, "%.3f"},
        {"Lift_Pressure", false, 0.0, 100.0, ""},
        {"Reservoir_Turbidity", true, 0.0, 10.0, ""},
        {"Panel_Flow", true, std::nullopt, std::nullopt, ""},
    };
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const TrendAxis& axis = content.axes[size_t(index)];
        const auto& [name, rightSide, min, max, format] = expected[index];
        QCOMPARE(axis.name, name);
        QCOMPARE(axis.rightSide, rightSide);
        QCOMPARE(axis.min, min);
        QCOMPARE(axis.max, max);
        QCOMPARE(axis.labelFormat, format);
    }
    // The level channel's own range (0..20) is not used: the primary axis follows the data, 25 to 30.
    const auto [low, high] = content.shownRange(0);
    // Loose bounds: the shown range pads beyond the 25..30 data span by less than one unit at each
    // end, without fixing the exact margin.
    QVERIFY2(low < 25.0 && low > 24.0 && high > 30.0 && high < 31.0,
             qPrintable(QStringLiteral("%1..%2").arg(low).arg(high)));
    // A further axis with stored bounds shows exactly those bounds, with no padding.
    QCOMPARE(content.shownRange(1), std::make_pair(0.0, 100.0));
}

void TestTrendChartContent::linesValuesColoursAndBinding() {
    // The third series names channel 4101, but its samples come back as channel 9.
    const auto graph = graphOf({{101, 1, blue}, {101, 2, green}, {104, 4101, orange}});
    // The service may name a channel otherwise than the series did: no colour and no axis match then.
    const std::vector<TrendSeriesValuesModel> samples{samplesOf(101, 1, {2500.0}), samplesOf(101, 2, {-50.0}),
                                                      samplesOf(104, 9, {10.0})};
    const TrendChartContent content = TrendChartContent::build(graph.get(), &samples, devices());
    // One line per sample set, in sample order.
    QCOMPARE(content.lines.size(), size_t(3));

    const TrendLine& first = content.lines[0];
    QCOMPARE(first.runs.size(), size_t(1));
    QCOMPARE(first.runs[0].size(), 1);
    // Values are shown divided by 100: 2500 becomes 25 here, and -50 becomes -0.5 below.
    QCOMPARE(first.runs[0][0].y(), 25.0);
    // x is the sample timestamp in milliseconds since the epoch.
    QCOMPARE(qint64(first.runs[0][0].x()),
             QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(first.color, QColor::fromRgba(blue));
    QCOMPARE(first.axisName, QStringLiteral("Lift_Level"));

    QCOMPARE(content.lines[1].runs[0][0].y(), -0.5);
    QCOMPARE(content.lines[1].color, QColor::fromRgba(green));
    QCOMPARE(content.lines[1].axisName, QStringLiteral("Lift_Pressure"));

    const TrendLine& renamed = content.lines[2];
    // The line takes its name from the samples' device and channel number, not from the series;
    // Well has no part number, so 9 is looked up as a database id, finds nothing and gives
    // Unknown.
    QCOMPARE(renamed.name, QStringLiteral("Well_Unknown"));
    // No axis is named Well_Unknown, so the line binds to the first, primary axis.
    QCOMPARE(renamed.axisName, QStringLiteral("Lift_Level"));
    // An unmatched line takes the palette colour at its own index, 2 here, instead of any series
    // colour.
    QCOMPARE(renamed.color, TrendChartContent::paletteColor(2));
    QVERIFY(renamed.color != QColor::fromRgba(orange));
}

// Each row gives raw values and the expected runs of shown y values, which are the values divided
// by 100.
void TestTrendChartContent::splitLines_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<QList<double>>>("runs");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("finite") << QList<double>{100, 200} << QList<QList<double>>{{1, 2}};
    // NaN and infinity each end a run: 100 | 300 400 | 500.
    QTest::newRow("split twice") << QList<double>{100, nan, 300, 400, inf, 500}
                                 << QList<QList<double>>{{1}, {3, 4}, {5}};
    // Leading and trailing non-finite values add no run, and two in a row make one break rather
    // than an empty run.
    QTest::newRow("ends and doubles dropped")
        << QList<double>{nan, 100, nan, -inf, 200, nan} << QList<QList<double>>{{1}, {2}};
    // With no values the line still holds a single empty run.
    QTest::newRow("no samples: one empty run") << QList<double>{} << QList<QList<double>>{{}};
}

void TestTrendChartContent::splitLines() {
    QFETCH(QList<double>, values);
    QFETCH(QList<QList<double>>, runs);
    const auto graph = graphOf({{101, 1, blue}});
    const std::vector<TrendSeriesValuesModel> samples{samplesOf(101, 1, values)};
    const TrendChartContent content = TrendChartContent::build(graph.get(), &samples, devices());
    QList<QList<double>> shown;
    // Collects each run's y values so that the runs compare as nested lists.
    for (const QList<QPointF>& run : content.lines.at(0).runs) {
        QList<double> ys;
        for (const QPointF& point : run)
            ys.append(point.y());
        shown.append(ys);
    }
    QCOMPARE(shown, runs);
}

void TestTrendChartContent::firstDeviceMissing() {
    // The first series names a device that is absent from devices().
    const auto graph = graphOf({{999, 1, blue}, {101, 1, green}});
    const std::vector<TrendSeriesValuesModel> samples{samplesOf(999, 1, {1.0}), samplesOf(101, 1, {1.0})};
    const TrendChartContent content = TrendChartContent::build(graph.get(), &samples, devices());
    // A missing first device turns the whole result into DeviceNotFound: no lines are drawn, yet
    // the legend keeps a cell per series.
    QCOMPARE(content.kind, TrendChartContent::Kind::DeviceNotFound);
    QVERIFY(content.lines.empty());
    QCOMPARE(content.legend.size(), size_t(2));
    // The missing device's cell is marked empty, while the found one still carries its channel
    // name.
    QVERIFY(content.legend[0].empty);
    QCOMPARE(content.legend[1].channelName, QStringLiteral("Level"));

    // Without samples there is nothing to draw, whatever the devices.
    QCOMPARE(TrendChartContent::build(graph.get(), nullptr, devices()).kind,
             TrendChartContent::Kind::Nothing);
}

void TestTrendChartContent::laterDeviceMissing() {
    // The missing device is second, and the third series asks Well for database id 1, which it
    // lacks.
    const auto graph = graphOf({{101, 1, blue}, {999, 4, red}, {104, 1, green}});
    const std::vector<TrendSeriesValuesModel> samples{samplesOf(101, 1, {1.0}), samplesOf(999, 4, {2.0}),
                                                      samplesOf(104, 1, {3.0})};
    const TrendChartContent content = TrendChartContent::build(graph.get(), &samples, devices());
    // Only a missing first device changes the kind; a later one leaves the chart drawable.
    QCOMPARE(content.kind, TrendChartContent::Kind::Chart);
    QVERIFY(content.legend[1].empty);
    // A known device whose channel is not found still gets its cell, named "Unknown".
    QVERIFY(!content.legend[2].empty);
    QCOMPARE(content.legend[2].channelName, QStringLiteral("Unknown"));
    // The missing device's axis and line are both named Unknown_Unknown, and the line binds to
    // that axis.
    QCOMPARE(content.axes[1].name, QStringLiteral("Unknown_Unknown"));
    QCOMPARE(content.lines[1].axisName, QStringLiteral("Unknown_Unknown"));
    // The samples match this series by device and channel, so the line keeps the series colour
    // even though the device is unknown.
    QCOMPARE(content.lines[1].color, QColor::fromRgba(red));
}

// Zooming and panning keep the time under the pointer and move the time window only.
void TestTrendChartContent::timeWindowZoomAndPan() {
    const auto graph = graphOf({{101, 1, blue}});
    // 61 equal values one minute apart span exactly one hour.
    const std::vector<TrendSeriesValuesModel> samples{samplesOf(101, 1, QList<double>(61, 100.0))};
    TrendChartModel model;
    model.setContent(TrendChartContent::build(graph.get(), &samples, devices()), {}, {});
    const qint64 start = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    QCOMPARE(model.timeMin().toMSecsSinceEpoch(), start);
    // Before any zoom the window is the data span, from the first to the last sample: 3600 s.
    QCOMPARE(model.timeMax().toMSecsSinceEpoch(), start + 3600 * 1000);
    const QVariantList axesBefore = model.axes();

    // Zoom by 2 about 25% of the width: the anchor at 900 s stays put and the width halves to 1800
    // s, so the window becomes 900 - 0.25*1800 = 450 s to 2250 s.
    model.zoomTime(2.0, 0.25);
    QCOMPARE(model.timeMin().toMSecsSinceEpoch(), start + 450 * 1000);
    QCOMPARE(model.timeMax().toMSecsSinceEpoch(), start + 2250 * 1000);
    // Panning by 0.5 moves the window by half its width, 900 s, toward earlier time: 450 s becomes
    // -450 s.
    model.panTime(0.5);
    QCOMPARE(model.timeMin().toMSecsSinceEpoch(), start - 450 * 1000);
    // Zoom and pan leave the value axes exactly as they were.
    QCOMPARE(model.axes(), axesBefore);

    // The trackball's nearest sample of each line.
    const QVariantList nearest = model.nearestSamples(double(start + 160 * 1000));
    // One entry per line.
    QCOMPARE(nearest.size(), 1);
    QCOMPARE(nearest[0].toMap().value("x").toDouble(), double(start + 180 * 1000));
    QCOMPARE(nearest[0].toMap().value("y").toDouble(), 1.0);
}

// Widths sit on or beside the 768 and 992 breakpoints.
void TestTrendChartContent::legendSpans_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("span");
    QTest::newRow("extra small") << 400.0 << 12;
    QTest::newRow("small") << 700.0 << 12;
    // Below 768 a cell spans 12, from 768 it spans 4 and from 992 it spans 3; each breakpoint is
    // inclusive.
    QTest::newRow("medium from 768") << 768.0 << 4;
    QTest::newRow("large from 992") << 992.0 << 3;
    QTest::newRow("extra large") << 1400.0 << 3;
}

void TestTrendChartContent::legendSpans() {
    QFETCH(double, width);
    QFETCH(int, span);
    QCOMPARE(TrendLegendModel::span(width), span);
}

// Uses a QCoreApplication, since nothing here needs a display.
QTEST_GUILESS_MAIN(TestTrendChartContent)
#include "test_trend_chart_content.moc"
