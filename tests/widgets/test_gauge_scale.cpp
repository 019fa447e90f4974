/*
 * Table-driven checks of GaugeScale. fraction places a value within the minimum-to-maximum span,
 * clamped to 0..1. majorTicks and minorTicks produce labelled rulers whose step depends on the
 * span. Each row sets the bounds (and, for fraction, the value) on a fresh scale before reading
 * the result.
 */
#include "core/ui/gauge_scale.h"

#include <QtTest>
#include <limits>

class TestGaugeScale : public QObject {
    Q_OBJECT

private slots:
    void fraction_data() {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fraction");
        // Worked: 50 of 0..200 is 0.25; values outside the range clamp to 0 or 1.
        QTest::newRow("inside") << 0.0 << 200.0 << 50.0 << 0.25;
        QTest::newRow("below") << 0.0 << 10.0 << -3.0 << 0.0;
        QTest::newRow("above") << 0.0 << 10.0 << 12.0 << 1.0;
        // Reversed bounds still measure from the smaller end: 25 in 100..0 gives 0.25, not 0.75.
        QTest::newRow("reversed bounds") << 100.0 << 0.0 << 25.0 << 0.25;
        // An empty range, a NaN value and an infinite span all give 0 instead of a division
        // result.
        QTest::newRow("empty range") << 5.0 << 5.0 << 5.0 << 0.0;
        QTest::newRow("empty range, above") << 5.0 << 5.0 << 9.0 << 0.0;
        QTest::newRow("NaN") << 0.0 << 10.0 << std::numeric_limits<double>::quiet_NaN() << 0.0;
        QTest::newRow("infinite span") << -std::numeric_limits<double>::infinity() << 10.0 << 1.0 << 0.0;
    }
    void fraction() {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(double, fraction);
        GaugeScale scale;
        scale.setMinimum(minimum);
        scale.setMaximum(maximum);
        scale.setValue(value);
        QCOMPARE(scale.fraction(), fraction);
    }

    void rulers_data() {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("minorCount");
        // Labels step by 20 for 0..100, and 0..1 shows one decimal. In -5..5 the labels start at
        // -4, the first multiple of 2 inside the span. 0..7 steps by 1 with 28 minor ticks. An
        // empty range gives no rulers.
        QTest::newRow("0 to 100") << 0.0 << 100.0 << QStringList{"0", "20", "40", "60", "80", "100"} << 20;
        QTest::newRow("0 to 10") << 0.0 << 10.0 << QStringList{"0", "2", "4", "6", "8", "10"} << 20;
        QTest::newRow("0 to 1") << 0.0 << 1.0 << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"} << 20;
        QTest::newRow("-5 to 5") << -5.0 << 5.0 << QStringList{"-4", "-2", "0", "2", "4"} << 20;
        QTest::newRow("0 to 7") << 0.0 << 7.0 << QStringList{"0", "1", "2", "3", "4", "5", "6", "7"} << 28;
        QTest::newRow("reversed") << 30.0 << 0.0 << QStringList{"0", "5", "10", "15", "20", "25", "30"} << 24;
        QTest::newRow("empty") << 5.0 << 5.0 << QStringList{} << 0;
    }
    void rulers() {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QStringList, labels);
        QFETCH(int, minorCount);
        GaugeScale scale;
        scale.setMinimum(minimum);
        scale.setMaximum(maximum);
        QStringList shown;
        // Starting at -1 lets a first tick at fraction 0 pass the strictly-increasing check.
        double previous = -1;
        for (const QVariant& tick : scale.majorTicks()) {
            const QVariantMap ruler = tick.toMap();
            shown.append(ruler.value(QStringLiteral("label")).toString());
            const double fraction = ruler.value(QStringLiteral("fraction")).toDouble();
            // Fractions must rise strictly from tick to tick and never pass 1.
            QVERIFY(fraction > previous && fraction <= 1);
            previous = fraction;
        }
        QCOMPARE(shown, labels);
        QCOMPARE(scale.minorTicks().size(), minorCount);
    }
};

QTEST_GUILESS_MAIN(TestGaugeScale)
#include "test_gauge_scale.moc"
