/*
 * Tests NumberText's text form of doubles and its two strict parsers. The first table checks that
 * realText prints each value as expected: plain from 1e-6 up to just below 1e21, and in exponent
 * form outside that range. It also checks that parseDecimal reads each text back to identical
 * bits. The other two tables list accepted and rejected inputs for parseDecimal and parseWhole,
 * with an empty optional marking a rejection.
 */
#include "core/text/number_text.h"

#include <QtTest>
#include <bit>
#include <cmath>
#include <limits>

// Lets optionals be data columns, so a single column holds both accepted numbers and the empty
// optional for a rejection.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint32>)

// The number form and the decimal and whole-number parsers beside it.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void numberFormReadsBackBitForBit_data();
    void numberFormReadsBackBitForBit();
    void decimalParser_data();
    void decimalParser();
    void wholeParser_data();
    void wholeParser();
};

void TestNumberText::numberFormReadsBackBitForBit_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const double max = std::numeric_limits<double>::max();
    // Whole values keep ".0", and negative zero keeps its sign; losing it would fail the bit
    // comparison.
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("whole") << 5.0 << "5.0";
    QTest::newRow("trailing zero dropped") << 2.50 << "2.5";
    QTest::newRow("negative whole") << -3.0 << "-3.0";
    QTest::newRow("sum with its last digit") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
    // The double just under 1e-6 already switches to exponent form, so plain output starts exactly
    // at 1e-6.
    QTest::newRow("the double below 1e-6") << std::nextafter(1e-6, 0.0) << "9.999999999999997e-7";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("2.5e-7") << 2.5e-7 << "2.5e-7";
    // Just below 1e21 the value prints all its digits with ".0"; 1e21 itself switches to exponent
    // form with an explicit plus sign.
    QTest::newRow("the double below 1e21") << std::nextafter(1e21, 0.0) << "999999999999999900000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("negative beyond 1e21") << -1.5e21 << "-1.5e+21";
    QTest::newRow("largest") << max << "1.7976931348623157e+308";
    QTest::newRow("most negative") << -max << "-1.7976931348623157e+308";
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2.2250738585072014e-308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "5e-324";
}

void TestNumberText::numberFormReadsBackBitForBit() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::realText(value), text);
    const std::optional<double> back = NumberText::parseDecimal(text);
    QVERIFY(back);
    // Compares raw bits rather than values, since -0.0 == 0.0 would pass a plain comparison.
    QCOMPARE(std::bit_cast<quint64>(*back), std::bit_cast<quint64>(value));
}

void TestNumberText::decimalParser_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("number");
    const std::optional<double> none;
    QTest::newRow("whole") << "5" << std::optional(5.0);
    QTest::newRow("plus sign") << "+2.5" << std::optional(2.5);
    QTest::newRow("no whole digits") << "-.5" << std::optional(-0.5);
    QTest::newRow("no fraction digits") << "5." << std::optional(5.0);
    QTest::newRow("capital exponent") << "1E3" << std::optional(1000.0);
    QTest::newRow("signed exponent") << "2.5e-7" << std::optional(2.5e-7);
    // Blanks on either side, a second point or sign, and an embedded zero byte reject the whole
    // text; no valid prefix is parsed on its own.
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blank before") << " 5" << none;
    QTest::newRow("blank after") << "5 " << none;
    QTest::newRow("sign alone") << "-" << none;
    QTest::newRow("point alone") << "." << none;
    QTest::newRow("two points") << "1.2.3" << none;
    QTest::newRow("two signs") << "+-5" << none;
    QTest::newRow("comma") << "1,5" << none;
    QTest::newRow("exponent without digits") << "1e+" << none;
    // Special values and hexadecimal forms are rejected in every spelling listed.
    QTest::newRow("NaN") << "NaN" << none;
    QTest::newRow("nan") << "nan" << none;
    QTest::newRow("Infinity") << "Infinity" << none;
    QTest::newRow("-inf") << "-inf" << none;
    QTest::newRow("hexadecimal") << "0x10" << none;
    QTest::newRow("hexadecimal float") << "0x1p3" << none;
    // Texts beyond the double range are rejected rather than becoming infinity.
    QTest::newRow("overflow") << "1e309" << none;
    QTest::newRow("negative overflow") << "-1.8e308" << none;
    // Rounded to zero it would no longer be the number typed.
    QTest::newRow("underflow") << "1e-400" << none;
    QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa3") << none;
    QTest::newRow("a zero byte") << QString::fromUtf8("5\0", 2) << none;
}

void TestNumberText::decimalParser() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, number);
    QCOMPARE(NumberText::parseDecimal(text), number);
}

void TestNumberText::wholeParser_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("number");
    const std::optional<qint32> none;
    // Only an optional minus sign and decimal digits are accepted, with leading zeros allowed. A
    // plus sign, a blank, a fraction or an exponent rejects the text.
    QTest::newRow("zero") << "0" << std::optional<qint32>(0);
    QTest::newRow("minutes") << "45" << std::optional<qint32>(45);
    QTest::newRow("negative") << "-5" << std::optional<qint32>(-5);
    QTest::newRow("leading zeros") << "007" << std::optional<qint32>(7);
    // The accepted range is exactly that of qint32. One step past either end, or a 23-digit text,
    // is rejected rather than wrapped.
    QTest::newRow("largest") << "2147483647" << std::optional<qint32>(2147483647);
    QTest::newRow("smallest") << "-2147483648" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("one past the largest") << "2147483648" << none;
    QTest::newRow("one below the smallest") << "-2147483649" << none;
    QTest::newRow("far beyond 64 bits") << "99999999999999999999999" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("minus alone") << "-" << none;
    QTest::newRow("plus") << "+5" << none;
    QTest::newRow("blank") << " 5" << none;
    QTest::newRow("fraction") << "4.5" << none;
    QTest::newRow("exponent") << "1e3" << none;
    QTest::newRow("word") << "abc" << none;
}

void TestNumberText::wholeParser() {
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, number);
    QCOMPARE(NumberText::parseWhole(text), number);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
