/*
 * Checks what the tank graph widget derives for display. HmiTankGraphWidgetChart::of turns a list
 * of trend samples and a tag's range into padded y bounds, labelled grid lines, x positions and
 * intervals. HmiTankGraphWidgetState turns the model's live value into a gauge value and a value
 * text. The data-driven slots take their rows through QFETCH, build tags with rangeTag and trends
 * with trendOf, and compare labels as one string list through labelTexts. The state rows set a
 * long first-fetch delay before the model, so no trend read starts while the values are checked.
 */
#include "data/models/tag_model.h"
#include "widgets/hmi/hmiWidgets/hmi_tank_graph_widget_chart.h"
#include "widgets/hmi/hmiWidgets/hmi_tank_graph_widget_state.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QtTest>

#include "widget_models.h"

using namespace widget_models;

// Lets TagModel be held in a QVariant, which the addColumn<TagModel> columns and QFETCH of the tag
// rows need.
Q_DECLARE_METATYPE(TagModel)

namespace {

// Only the range and units are set. Units default to ft, and passing std::nullopt gives a tag
// without units, as the no-units row uses.
TagModel rangeTag(std::optional<double> rangeMin, std::optional<double> rangeMax,
                  std::optional<QString> units = QStringLiteral("ft")) {
    TagModel tag;
    tag.rangeMin = rangeMin;
    tag.rangeMax = rangeMax;
    tag.units = std::move(units);
    return tag;
}

// Invalid entries are samples without a value.
std::vector<HmiWidgetValueModel> trendOf(const QVariantList& samples) {
    std::vector<HmiWidgetValueModel> trend;
    // A sample's index in this list becomes its x position, so missing entries are kept rather
    // than skipped.
    for (const QVariant& sample : samples)
        trend.push_back(value(sample));
    return trend;
}

QStringList labelTexts(const HmiTankGraphWidgetChart& chart) {
    QStringList texts;
    for (const auto& label : chart.labels)
        texts.append(QStringLiteral("%1@%2").arg(label.text).arg(label.y));
    return texts;
}

} // namespace

// The chart's bounds, grid and labels from a trend list and the tag's range, and the gauge and value
// text from the live value.
class TestHmiTankGraphWidgetChart : public QObject {
    Q_OBJECT

private slots:
    void boundsAndLabels_data();
    void boundsAndLabels();
    void missingSamplesKeepTheirPositions();
    void gridLinesAreCapped_data();
    void gridLinesAreCapped();
    void gaugeAndValueText_data();
    void gaugeAndValueText();
};

void TestHmiTankGraphWidgetChart::boundsAndLabels_data() {
    QTest::addColumn<TagModel>("tag");
    QTest::addColumn<QVariantList>("samples");
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    QTest::addColumn<QStringList>("labels");

    // The expected bounds pad the span covering both the tag range and the samples by a twentieth
    // on each side: 0 to 130 gives a margin of 6.5, so -6.5 to 136.5.
    QTest::newRow("values above the range") << rangeTag(0, 100) << QVariantList{20, 75.5, 130.0} << -6.5
                                            << 136.5 << QStringList{"0@0", "65@65", "130@130"};
    // A zero span is expected to get a margin of one on each side instead, and the equal labels
    // collapse to one.
    QTest::newRow("one value on an empty range")
        << rangeTag(5, 5) << QVariantList{5, 5.0, 5} << 4.0 << 6.0 << QStringList{"5@5"};
    QTest::newRow("empty list, range 0 to 10")
        << rangeTag(0, 10) << QVariantList{} << -0.5 << 10.5 << QStringList{"0@0", "5@5", "10@10"};
    // Without a tag range the expected axis matches the 0 to 10 one.
    QTest::newRow("no tag range") << rangeTag(std::nullopt, std::nullopt) << QVariantList{} << -0.5 << 10.5
                                  << QStringList{"0@0", "5@5", "10@10"};
    // A reversed range is expected to be read as 0 to 100.
    QTest::newRow("reversed range") << rangeTag(100, 0) << QVariantList{} << -5.0 << 105.0
                                    << QStringList{"0@0", "50@50", "100@100"};
    // 0.5 rounds to 1, which the upper bound already shows.
    QTest::newRow("middle rounding onto a bound")
        << rangeTag(0, 1) << QVariantList{} << -0.05 << 1.05 << QStringList{"0@0", "1@1"};
    // Labels show whole numbers at exact positions: -0.4 shows 0, the middle 1.1 shows 1 and 2.6
    // shows 3. The margin is 0.05 times the span of 3, so 0.15.
    QTest::newRow("negative bounds rounded")
        << rangeTag(-0.4, 2.6) << QVariantList{} << -0.55 << 2.75 << QStringList{"0@-0.4", "1@1.1", "3@2.6"};
    // The text and the missing sample are left out, so only 200 widens the 0 to 10 range: 0 to 200
    // with a margin of 10.
    QTest::newRow("texts are no numbers") << rangeTag(0, 10) << QVariantList{"Open", QVariant(), 200} << -10.0
                                          << 210.0 << QStringList{"0@0", "100@100", "200@200"};
}

void TestHmiTankGraphWidgetChart::boundsAndLabels() {
    QFETCH(TagModel, tag);
    QFETCH(QVariantList, samples);
    QFETCH(double, minY);
    QFETCH(double, maxY);
    QFETCH(QStringList, labels);

    const HmiTankGraphWidgetChart chart = HmiTankGraphWidgetChart::of(trendOf(samples), &tag);
    QCOMPARE(chart.minY, minY);
    QCOMPARE(chart.maxY, maxY);
    QCOMPARE(labelTexts(chart), labels);
}

void TestHmiTankGraphWidgetChart::missingSamplesKeepTheirPositions() {
    const TagModel tag = rangeTag(0, 10);
    const HmiTankGraphWidgetChart chart =
        HmiTankGraphWidgetChart::of(trendOf({1, QVariant(), QVariant(), 4, QVariant(), 6.5}), &tag);
    // Each point's x is its sample's index, here 0, 3 and 5, so missing samples leave gaps instead
    // of points.
    QCOMPARE(chart.points, (QList<QPointF>{{0, 1}, {3, 4}, {5, 6.5}}));
    // The list's length, not the number of points: the newest point stays inside.
    QCOMPARE(chart.minX, 0.0);
    QCOMPARE(chart.maxX, 6.0);
    QCOMPARE(chart.xInterval, 1.5);

    // An empty trend still gives a unit-wide x axis with an interval of one.
    const HmiTankGraphWidgetChart empty = HmiTankGraphWidgetChart::of({}, &tag);
    QVERIFY(empty.points.isEmpty());
    QCOMPARE(empty.maxX, 1.0);
    QCOMPARE(empty.xInterval, 1.0);
}

void TestHmiTankGraphWidgetChart::gridLinesAreCapped_data() {
    QTest::addColumn<double>("rangeMax");
    QTest::addColumn<double>("interval");
    QTest::newRow("0 to 10") << 10.0 << 5.0;
    // With margins, 0 to 200 becomes -10 to 210, which is 44 lines at 5 apart. The 250 row pads to
    // -12.5 to 262.5, which would be 55 lines at 5, and the expected interval there is 50.
    QTest::newRow("0 to 200, 44 lines with the margins") << 200.0 << 5.0;
    QTest::newRow("0 to 250, 55 lines with the margins") << 250.0 << 50.0;
    QTest::newRow("0 to 10,000") << 10000.0 << 500.0;
    QTest::newRow("0 to 1e9") << 1e9 << 5e7;
}

void TestHmiTankGraphWidgetChart::gridLinesAreCapped() {
    QFETCH(double, rangeMax);
    QFETCH(double, interval);
    const TagModel tag = rangeTag(0, rangeMax);
    const HmiTankGraphWidgetChart chart = HmiTankGraphWidgetChart::of({}, &tag);
    QCOMPARE(chart.yInterval, interval);
    // Counts intervals across the padded span, so the margins count toward the cap.
    QVERIFY((chart.maxY - chart.minY) / chart.yInterval <= HmiTankGraphWidgetChart::maximumGridLines);
}

void TestHmiTankGraphWidgetChart::gaugeAndValueText_data() {
    QTest::addColumn<TagModel>("tag");
    QTest::addColumn<QVariant>("live");
    QTest::addColumn<double>("gaugeValue");
    QTest::addColumn<QString>("text");
    // The gauge value is held to the tag range, while the text keeps the true reading with two
    // decimals and the units after a space.
    QTest::newRow("above the range") << rangeTag(0, 10) << QVariant(12) << 10.0 << "12.00 ft";
    QTest::newRow("below the range") << rangeTag(2, 10) << QVariant(-1.5) << 2.0 << "-1.50 ft";
    QTest::newRow("inside") << rangeTag(0, 10) << QVariant(3.456) << 3.456 << "3.46 ft";
    // No Data covers both a missing value and a value that is no number, such as a text or a flag,
    // with the gauge left at 0.
    QTest::newRow("no live value") << rangeTag(0, 10) << QVariant() << 0.0 << "No Data";
    QTest::newRow("a text is no number") << rangeTag(0, 10) << QVariant("high") << 0.0 << "No Data";
    QTest::newRow("a flag is no number") << rangeTag(0, 10) << QVariant(false) << 0.0 << "No Data";
    QTest::newRow("zero is a level") << rangeTag(0, 10) << QVariant(0) << 0.0 << "0.00 ft";
    // Without units no trailing space is added.
    QTest::newRow("no units") << rangeTag(0, 10, std::nullopt) << QVariant(7) << 7.0 << "7.00";
    // Without a range the gauge is held to 0 to 10, the same default the chart uses.
    QTest::newRow("no range") << rangeTag(std::nullopt, std::nullopt) << QVariant(40) << 10.0 << "40.00 ft";
}

void TestHmiTankGraphWidgetChart::gaugeAndValueText() {
    QFETCH(TagModel, tag);
    QFETCH(QVariant, live);
    QFETCH(double, gaugeValue);
    QFETCH(QString, text);
    auto model = widget(QStringLiteral("tank_graph_1"), {tag});
    // The no-live-value row never sets a values list.
    if (live.isValid())
        model->setValues({value(live)});
    // No ids: the state never reaches the service.
    HmiTankGraphWidgetState state;
    // A minute's delay keeps the first trend read from starting during the check.
    state.setFirstFetchDelayMs(60000);
    state.setModel(HmiWidgetModelRef(model));
    QCOMPARE(state.gaugeValue(), gaugeValue);
    QCOMPARE(state.valueText(), text);
    // hasValue is expected to be false on exactly the No Data rows.
    QCOMPARE(state.hasValue(), text != QLatin1String("No Data"));
}

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestHmiTankGraphWidgetChart)
#include "test_hmi_tank_graph_widget_chart.moc"
