/*
 * Checks the presenters behind the radial gauge, linear gauge, LED and text box widgets, and
 * HmiNumber. HmiNumber is the conversion they share: it turns a live QVariant into a finite number
 * with a two-decimal text and a saturating integer. Each test builds a widget model through
 * widget_models, optionally gives it a values list through withValues, hands it to a presenter
 * with setModel, and then reads the presenter's getters. The rows tell apart a model with no
 * values list, an empty list, and a list whose first entry is missing or no number. The rows
 * expect each of these cases to show No Data.
 */
#include "widgets/hmi/hmiWidgets/hmi_gauage_widget_presenter.h"
#include "widgets/hmi/hmiWidgets/hmi_led_widget_presenter.h"
#include "widgets/hmi/hmiWidgets/hmi_linear_gauage_widget_presenter.h"
#include "widgets/hmi/hmiWidgets/hmi_text_box_widget_presenter.h"
#include "widgets/hmi/hmi_number.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QtTest>
#include <limits>

#include "widget_models.h"

using namespace widget_models;

namespace {

// A column of live values: no QVariant for no list, else a list of the values (an invalid one missing).
using Values = QVariant;

// Sets only the range and units on a fresh tag. Units default to psi, and std::nullopt leaves the
// tag without units.
TagModel gaugeTag(std::optional<double> rangeMin, std::optional<double> rangeMax,
                  std::optional<QString> units = QStringLiteral("psi")) {
    TagModel tag;
    tag.rangeMin = rangeMin;
    tag.rangeMax = rangeMax;
    tag.units = std::move(units);
    return tag;
}

// An invalid Values means the model never gets a values list. Otherwise each entry becomes a value
// through value(), and an invalid entry becomes a missing one. The same model is returned, so rows
// can wrap widget(...) directly.
std::shared_ptr<HmiWidgetModel> withValues(std::shared_ptr<HmiWidgetModel> model, const Values& values) {
    if (!values.isValid())
        return model;
    std::vector<HmiWidgetValueModel> list;
    for (const QVariant& number : values.toList())
        list.push_back(value(number));
    model->setValues(list);
    return model;
}

// Wrapping the list keeps even an empty one a valid QVariant, which is how the empty-list rows
// differ from Values().
Values listOf(QVariantList values) {
    return QVariant(values);
}

} // namespace

using OptionalTag = std::optional<TagModel>;
using OptionalInteger = std::optional<qint64>;
using WidgetModelPointer = std::shared_ptr<HmiWidgetModel>;
// These declarations let the types sit in a QVariant, which addColumn and QFETCH need for the tag,
// optional and model-pointer columns.
Q_DECLARE_METATYPE(TagModel)
Q_DECLARE_METATYPE(OptionalTag)
Q_DECLARE_METATYPE(OptionalInteger)
Q_DECLARE_METATYPE(WidgetModelPointer)

class TestHmiWidgetPresenters : public QObject {
    Q_OBJECT

private slots:
    // A null twoDecimals means the text is not checked. This is used for values past the qint64
    // range, whose integer is expected to saturate.
    void numbers_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("twoDecimals");
        QTest::addColumn<qint64>("integer");
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        constexpr qint64 smallest = std::numeric_limits<qint64>::min();
        // The text is rounded to two decimals and the integer truncated: 12.346 gives 12.35 and
        // 12.
        QTest::newRow("rounded") << QVariant(12.346) << "12.35" << qint64(12);
        QTest::newRow("whole number") << QVariant::fromValue(qint64(7)) << "7.00" << qint64(7);
        // 2.675 is stored just below itself.
        QTest::newRow("binary half") << QVariant(2.675) << "2.67" << qint64(2);
        // Truncation goes toward zero, so -3.9 gives -3 rather than -4, while the text keeps the
        // sign.
        QTest::newRow("negative truncates toward zero") << QVariant(-3.9) << "-3.90" << qint64(-3);
        QTest::newRow("too large") << QVariant(1e300) << QString() << largest;
        QTest::newRow("too small") << QVariant(-1e300) << QString() << smallest;
        // 2^63 is one past the largest qint64 and is expected to saturate to it rather than wrap.
        QTest::newRow("2^63") << QVariant(9223372036854775808.0) << QString() << largest;
        // A quint64 above the qint64 range still counts as a number, clamped to the largest signed
        // value.
        QTest::newRow("unsigned past 64 bits signed")
            << QVariant::fromValue(std::numeric_limits<quint64>::max()) << QString() << largest;
    }
    void numbers() {
        QFETCH(QVariant, value);
        QFETCH(QString, twoDecimals);
        QFETCH(qint64, integer);
        const std::optional<HmiNumber> number = HmiNumber::of(value);
        QVERIFY(number);
        // The saturating rows pass QString(), which is null, so only they skip the text check.
        if (!twoDecimals.isNull())
            QCOMPARE(number->twoDecimals(), twoDecimals);
        QCOMPARE(number->integer(), integer);
    }

    // Nothing a gauge could point at: texts, flags and reals that are no finite number.
    void textsFlagsAndNonFiniteRealsAreNoNumber() {
        // A numeric string is not converted, so 12 as text is no number.
        QVERIFY(!HmiNumber::of(QVariant(QStringLiteral("12"))));
        // A boolean is rejected even though QVariant could convert it.
        QVERIFY(!HmiNumber::of(QVariant(true)));
        QVERIFY(!HmiNumber::of(QVariant()));
        // NaN and both infinities, of double and of float, are rejected so a gauge never points at
        // them.
        QVERIFY(!HmiNumber::of(QVariant(std::numeric_limits<double>::quiet_NaN())));
        QVERIFY(!HmiNumber::of(QVariant(std::numeric_limits<double>::infinity())));
        QVERIFY(!HmiNumber::of(QVariant(-std::numeric_limits<float>::infinity())));
    }

    void radialGauge_data() {
        QTest::addColumn<std::shared_ptr<HmiWidgetModel>>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<double>("value");
        // Builds a radial gauge model with the one tag and, when given, its values.
        const auto gauge = [](TagModel tag, const Values& values) {
            return withValues(widget(QStringLiteral("radial_gauge_1"), {tag}), values);
        };
        // Without a reading the text is No Data, hasValue is false and the value is 0, while a
        // reading of 0 still shows as 0.00 psi.
        QTest::newRow("no values") << gauge(gaugeTag(0, 100), Values()) << "No Data" << false << 0.0;
        QTest::newRow("empty list") << gauge(gaugeTag(0, 100), listOf({})) << "No Data" << false << 0.0;
        QTest::newRow("first value missing")
            << gauge(gaugeTag(0, 100), listOf({QVariant()})) << "No Data" << false << 0.0;
        QTest::newRow("text value") << gauge(gaugeTag(0, 100), listOf({QStringLiteral("on")})) << "No Data"
                                    << false << 0.0;
        QTest::newRow("zero is a reading")
            << gauge(gaugeTag(0, 100), listOf({qint64(0)})) << "0.00 psi" << true << 0.0;
        QTest::newRow("real") << gauge(gaugeTag(0, 100), listOf({12.346})) << "12.35 psi" << true << 12.346;
        QTest::newRow("integer") << gauge(gaugeTag(0, 100), listOf({qint64(7)})) << "7.00 psi" << true << 7.0;
        // Without units the text keeps the separating space, 1.00 followed by a space, unlike the
        // tank graph's value text.
        QTest::newRow("no units") << gauge(gaugeTag(0, 100, std::nullopt), listOf({1.0})) << "1.00 " << true
                                  << 1.0;
        // The text shows the true value; the pointer is kept on the axis by the gauge.
        QTest::newRow("above range") << gauge(gaugeTag(0, 10), listOf({12.0})) << "12.00 psi" << true << 12.0;
        // A widget with no tag at all behaves like a tag without units.
        QTest::newRow("no tag") << withValues(widget(QStringLiteral("radial_gauge_1"), {}), listOf({3.0}))
                                << "3.00 " << true << 3.0;
    }
    void radialGauge() {
        QFETCH(std::shared_ptr<HmiWidgetModel>, model);
        QFETCH(QString, text);
        QFETCH(bool, hasValue);
        QFETCH(double, value);
        HmiGauageWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        QCOMPARE(presenter.text(), text);
        QCOMPARE(presenter.hasValue(), hasValue);
        QCOMPARE(presenter.value(), value);
    }

    // A reversed range or good range is expected to be swapped into ascending order. Good bounds
    // outside the range are held to its ends, missing good bounds take the range ends, and a tag
    // with nothing set gets 0 to 100.
    void radialGaugeRange_data() {
        QTest::addColumn<TagModel>("tag");
        QTest::addColumn<QList<double>>("bounds"); // minimum, good minimum, good maximum, maximum
        TagModel full = gaugeTag(0, 200);
        full.goodRangeMin = 50;
        full.goodRangeMax = 150;
        TagModel reversed = gaugeTag(100, 0);
        reversed.goodRangeMin = 80;
        reversed.goodRangeMax = 20;
        TagModel outside = gaugeTag(0, 10);
        outside.goodRangeMin = -5;
        outside.goodRangeMax = 50;
        QTest::newRow("as set") << full << QList<double>{0, 50, 150, 200};
        QTest::newRow("nothing set") << TagModel{} << QList<double>{0, 0, 100, 100};
        QTest::newRow("good bounds missing") << gaugeTag(10, 20) << QList<double>{10, 10, 20, 20};
        QTest::newRow("reversed from the service") << reversed << QList<double>{0, 20, 80, 100};
        // -5 is raised to the minimum of 0 and 50 lowered to the maximum of 10.
        QTest::newRow("good bounds outside") << outside << QList<double>{0, 0, 10, 10};
        QTest::newRow("empty range") << gaugeTag(5, 5) << QList<double>{5, 5, 5, 5};
    }
    void radialGaugeRange() {
        QFETCH(TagModel, tag);
        QFETCH(QList<double>, bounds);
        HmiGauageWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(widget(QStringLiteral("radial_gauge_1"), {tag})));
        const QList<double> shown{presenter.minimum(), presenter.goodMinimum(), presenter.goodMaximum(),
                                  presenter.maximum()};
        QCOMPARE(shown, bounds);
    }

    // A quarter of the smaller side; the kind's 150 x 120 until the canvas sets a size.
    void radialGaugeRadiusFollowsTheSize() {
        const auto model = widget(QStringLiteral("radial_gauge_1"));
        HmiGauageWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        // The default 150 by 120 gives 120 / 4 = 30.
        QCOMPARE(presenter.radius(), 30.0);
        model->setSize(230, 160);
        // The presenter is refreshed after the resize before the radius is read again; 230 by 160
        // gives 160 / 4 = 40.
        presenter.refresh();
        QCOMPARE(presenter.radius(), 40.0);
    }

    void linearGauge_data() {
        QTest::addColumn<std::shared_ptr<HmiWidgetModel>>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("scale"); // value, minimum, maximum
        const auto gauge = [](TagModel tag, const Values& values) {
            return withValues(widget(QStringLiteral("linear_gauge_1"), {tag}), values);
        };
        // Without a usable value the scale value is 0, while the bounds still come from the tag.
        QTest::newRow("no value") << gauge(gaugeTag(0, 50, QStringLiteral("ft")), Values()) << "No Data"
                                  << QList<double>{0, 0, 50};
        QTest::newRow("zero is a reading") << gauge(gaugeTag(0, 50, QStringLiteral("ft")), listOf({0.0}))
                                           << "0.00 ft" << QList<double>{0, 0, 50};
        QTest::newRow("rounded") << gauge(gaugeTag(0, 50, QStringLiteral("ft")), listOf({12.346}))
                                 << "12.35 ft" << QList<double>{12.346, 0, 50};
        QTest::newRow("flag value") << gauge(gaugeTag(0, 50, QStringLiteral("ft")), listOf({true}))
                                    << "No Data" << QList<double>{0, 0, 50};
        // A reversed 50 to -50 range is shown as -50 to 50, and -7 is kept as a negative reading.
        QTest::newRow("no units, reversed") << gauge(gaugeTag(50, -50, std::nullopt), listOf({qint64(-7)}))
                                            << "-7.00 " << QList<double>{-7, -50, 50};
    }
    void linearGauge() {
        QFETCH(std::shared_ptr<HmiWidgetModel>, model);
        QFETCH(QString, text);
        QFETCH(QList<double>, scale);
        HmiLinearGauageWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        QCOMPARE(presenter.text(), text);
        // hasValue is expected to be false on exactly the No Data rows.
        QCOMPARE(presenter.hasValue(), text != QLatin1String("No Data"));
        QCOMPARE((QList<double>{presenter.value(), presenter.minimum(), presenter.maximum()}), scale);
    }

    // Each row gives the LED type, the optional mask and inversion, the values, and the expected
    // word, glyph, solid flag and colour.
    void led_data() {
        QTest::addColumn<QString>("ledType");
        QTest::addColumn<std::optional<qint64>>("bitmask");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<QColor>("color");
        const QColor green = QColor::fromRgba(0xFF4CAF50);
        const QColor red900 = QColor::fromRgba(0xFFB71C1C);
        const QColor grey = QColor::fromRgba(0xFF9E9E9E);
        const QColor blue = QColor::fromRgba(0xFF2196F3);
        // Wraps a single value as a one-entry list.
        const auto one = [](QVariant number) { return listOf({std::move(number)}); };
        const std::optional<qint64> noMask;
        // With mask 4, 6 (binary 110) has that bit set and reads as on, while 9 (binary 1001) has
        // it clear and reads as off. Inverted swaps the outcome.
        QTest::newRow("mask 4, 6 is on")
            << "LED" << std::optional<qint64>(4) << false << one(6.0) << "True" << 0xf111 << true << green;
        QTest::newRow("mask 4, 9 is off")
            << "LED" << std::optional<qint64>(4) << false << one(9.0) << "False" << 0xf111 << true << red900;
        QTest::newRow("mask 4, 6 inverted")
            << "LED" << std::optional<qint64>(4) << true << one(6.0) << "False" << 0xf111 << true << red900;
        QTest::newRow("mask 4, 9 inverted") << "LED" << std::optional<qint64>(4) << true << one(qint64(9))
                                            << "True" << 0xf111 << true << green;
        // Without a mask the value is truncated and any nonzero result is on, so 1.9 becomes 1 and
        // reads True.
        QTest::newRow("no mask, 0") << "" << noMask << false << one(0.0) << "False" << 0xf111 << true
                                    << red900;
        QTest::newRow("no mask, 1") << "" << noMask << false << one(1.0) << "True" << 0xf111 << true << green;
        QTest::newRow("no mask, 1.9 truncates")
            << "" << noMask << false << one(1.9) << "True" << 0xf111 << true << green;
        // An unrecognised type such as Lamp is expected to behave like LED.
        QTest::newRow("other type") << "Lamp" << noMask << false << one(0.0) << "False" << 0xf111 << true
                                    << red900;
        // Alarm, Pump and Valve have their own words and colours. Alarm and Valve switch glyph
        // between on and off, and Valve also switches solidity, while Pump keeps its glyph.
        QTest::newRow("alarm on") << "Alarm" << noMask << false << one(1.0) << "Alarm" << 0xf071 << false
                                  << red900;
        QTest::newRow("alarm off") << "Alarm" << noMask << false << one(0.0) << "OK" << 0xf058 << false
                                   << green;
        QTest::newRow("pump on") << "Pump" << noMask << false << one(2.0) << "Run" << 0xe442 << false << blue;
        QTest::newRow("pump off") << "Pump" << noMask << false << one(0.0) << "Stop" << 0xe442 << false
                                  << grey;
        QTest::newRow("valve on") << "Valve" << noMask << false << one(1.0) << "Open" << 0xe439 << true
                                  << blue;
        QTest::newRow("valve off") << "Valve" << noMask << false << one(0.0) << "Close" << 0xf6a6 << false
                                   << grey;
        // Without a value: the type's first icon in grey, neither state's colour nor word.
        QTest::newRow("no values list")
            << "Valve" << noMask << false << Values() << "No Data" << 0xe439 << true << grey;
        QTest::newRow("empty list") << "Alarm" << noMask << false << listOf({}) << "No Data" << 0xf071
                                    << false << grey;
        QTest::newRow("no values list, LED")
            << "LED" << noMask << false << Values() << "No Data" << 0xf111 << true << grey;
        QTest::newRow("empty list, LED")
            << "LED" << noMask << false << listOf({}) << "No Data" << 0xf111 << true << grey;
        QTest::newRow("first value missing")
            << "Pump" << noMask << false << one(QVariant()) << "No Data" << 0xe442 << false << grey;
        // A text 1 is no number even with inversion set, so it shows No Data rather than a state.
        QTest::newRow("first value a text")
            << "Alarm" << noMask << true << one(QStringLiteral("1")) << "No Data" << 0xf071 << false << grey;
        QTest::newRow("first value a flag")
            << "LED" << noMask << false << one(true) << "No Data" << 0xf111 << true << grey;
    }
    void led() {
        QFETCH(QString, ledType);
        QFETCH(std::optional<qint64>, bitmask);
        QFETCH(bool, inverted);
        QFETCH(Values, values);
        QFETCH(QString, text);
        QFETCH(int, glyph);
        QFETCH(bool, solid);
        QFETCH(QColor, color);
        auto model = withValues(widget(QStringLiteral("led_1")), values);
        // Rows with an empty type keep the widget's own type, which those rows expect to behave as
        // LED.
        if (!ledType.isEmpty())
            model->ledType = ledType;
        // Mask and inversion are always written, so the noMask rows leave the model with no mask.
        model->bitmask = bitmask;
        model->inverted = inverted;
        HmiLedWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        QCOMPARE(presenter.text(), text);
        QCOMPARE(presenter.glyph(), glyph);
        QCOMPARE(presenter.solid(), solid);
        QCOMPARE(presenter.color(), color);
    }

    // The rows cover MultiSelect labels, chosen by using the truncated value as an index into the
    // options, and the fallback to the two-decimal number.
    void textBox_data() {
        QTest::addColumn<std::optional<TagModel>>("tag");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<QString>("unitsText");
        TagModel multiSelect;
        multiSelect.valueType = QStringLiteral("MultiSelect");
        // The third option has no label, so value 2 falls back to the number.
        multiSelect.selectOptions = options({QStringLiteral("Off"), QStringLiteral("On"), std::nullopt});
        multiSelect.units = QStringLiteral("state");
        TagModel upperCase = multiSelect;
        // The value type is expected to match regardless of case.
        upperCase.valueType = QStringLiteral("MULTISELECT");
        TagModel numeric = multiSelect;
        numeric.valueType = QStringLiteral("Numeric");
        TagModel noOptions = multiSelect;
        noOptions.selectOptions = nullptr;
        const auto one = [](QVariant number) { return listOf({std::move(number)}); };
        QTest::newRow("label") << std::optional(multiSelect) << one(1.0) << "On"
                               << "state";
        QTest::newRow("label, any case") << std::optional(upperCase) << one(qint64(0)) << "Off"
                                         << "state";
        QTest::newRow("label, truncated") << std::optional(multiSelect) << one(1.7) << "On"
                                          << "state";
        // Indexes past either end of the options fall back to the number, 5.00 and -1.00.
        QTest::newRow("past the options") << std::optional(multiSelect) << one(5.0) << "5.00"
                                          << "state";
        QTest::newRow("below the options") << std::optional(multiSelect) << one(-1.0) << "-1.00"
                                           << "state";
        QTest::newRow("option without label") << std::optional(multiSelect) << one(2.0) << "2.00"
                                              << "state";
        QTest::newRow("not multi-select") << std::optional(numeric) << one(1.0) << "1.00"
                                          << "state";
        QTest::newRow("no options") << std::optional(noOptions) << one(1.0) << "1.00"
                                    << "state";
        QTest::newRow("rounded") << std::optional(numeric) << one(12.346) << "12.35"
                                 << "state";
        // Without a tag the units text is empty while the number is still shown.
        QTest::newRow("no tag") << std::optional<TagModel>() << one(12.346) << "12.35"
                                << "";
        // Without a reading the units text is expected to be empty too, even though the tag has
        // units.
        QTest::newRow("no values") << std::optional(multiSelect) << Values() << "No Data"
                                   << "";
        QTest::newRow("empty list") << std::optional(multiSelect) << listOf({}) << "No Data"
                                    << "";
        QTest::newRow("first value missing") << std::optional(multiSelect) << one(QVariant()) << "No Data"
                                             << "";
        QTest::newRow("first value a text")
            << std::optional(multiSelect) << one(QStringLiteral("On")) << "No Data"
            << "";
    }
    void textBox() {
        QFETCH(std::optional<TagModel>, tag);
        QFETCH(Values, values);
        QFETCH(QString, valueText);
        QFETCH(QString, unitsText);
        // The optional tag becomes a one-tag list, or an empty one for the no-tag row.
        auto model = withValues(
            widget(QStringLiteral("text_box_1"), tag ? std::vector<TagModel>{*tag} : std::vector<TagModel>{}),
            values);
        HmiTextBoxWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        QCOMPARE(presenter.valueText(), valueText);
        QCOMPARE(presenter.unitsText(), unitsText);
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestHmiWidgetPresenters)
#include "test_hmi_widget_presenters.moc"
