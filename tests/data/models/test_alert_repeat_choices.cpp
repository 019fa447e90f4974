/*
 * Checks how stored alert repeat and delay numbers become the labels and choices the alert editors
 * show, and how those turn back into numbers. Each data-driven test pairs a _data method, which
 * fills a table of rows, with a method that fetches one row and compares what AlertRepeatChoices
 * or AlertDelayChoices return. Repeat rows check the offered labels, the selected label and the
 * number read back from that label. Delay rows check the opening choice and minutes, and the value
 * saved from a chosen option and typed text.
 */
#include "data/models/alert_repeat_choices.h"

#include <QtTest>

// Registers the optional minute count and the delay choice with Qt's meta-type system, so that
// QTest::addColumn and QFETCH can carry them in table rows.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(AlertDelayChoices::Choice)

// The repeat and delay choices of the alert editors, from the stored numbers and back.
class TestAlertRepeatChoices : public QObject {
    Q_OBJECT

private slots:
    void repeatOpensAndSaves_data();
    void repeatOpensAndSaves();
    void repeatLabelsOnlyAsWritten_data();
    void repeatLabelsOnlyAsWritten();
    void delayOpensAndSaves_data();
    void delayOpensAndSaves();
    void delayLabelsBothWays();
};

void TestAlertRepeatChoices::repeatOpensAndSaves_data() {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("selected");
    // Every stored value is offered these three labels. A value outside them adds its own label
    // after them, as the rows below show.
    const QStringList fixed{"Once", "Every 5 Minutes", "Every 30 Minutes"};
    QTest::newRow("once") << qint64(0) << fixed << "Once";
    QTest::newRow("five") << qint64(5) << fixed << "Every 5 Minutes";
    QTest::newRow("thirty") << qint64(30) << fixed << "Every 30 Minutes";
    // Kept rather than saved back as 0.
    QTest::newRow("another interval")
        << qint64(15) << (fixed + QStringList{"Every 15 Minutes"}) << "Every 15 Minutes";
    // A single minute still takes the plural form, and exactly that text must parse back to 1.
    QTest::newRow("one minute") << qint64(1) << (fixed + QStringList{"Every 1 Minutes"}) << "Every 1 Minutes";
    // Negative values are not rejected: -5 is labelled with its minus sign and reads back as -5.
    QTest::newRow("negative") << qint64(-5) << (fixed + QStringList{"Every -5 Minutes"})
                              << "Every -5 Minutes";
}

void TestAlertRepeatChoices::repeatOpensAndSaves() {
    QFETCH(qint64, stored);
    QFETCH(QStringList, offered);
    QFETCH(QString, selected);
    QCOMPARE(AlertRepeatChoices::labels(stored), offered);
    QCOMPARE(AlertRepeatChoices::label(stored), selected);
    // This closes the round trip: the label the editor opens with must save as the same stored
    // number, for example 15 to "Every 15 Minutes" and back to 15.
    QCOMPARE(AlertRepeatChoices::repeat(selected), std::optional<qint64>(stored));
}

void TestAlertRepeatChoices::repeatLabelsOnlyAsWritten_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("empty") << "";
    QTest::newRow("lower case") << "once";
    // Although 0 is the stored value for Once, the numeric label for 0 is refused. Only the word
    // label maps to 0.
    QTest::newRow("zero as a number") << "Every 0 Minutes";
    // Leading zeros, a plus sign and extra blanks are all refused, so only the exact text that the
    // label functions write parses back.
    QTest::newRow("leading zero") << "Every 05 Minutes";
    QTest::newRow("plus") << "Every +5 Minutes";
    QTest::newRow("two blanks") << "Every  5 Minutes";
    QTest::newRow("no number") << "Every  Minutes";
    QTest::newRow("singular") << "Every 5 Minute";
    QTest::newRow("a word") << "Every five Minutes";
}

void TestAlertRepeatChoices::repeatLabelsOnlyAsWritten() {
    QFETCH(QString, label);
    QCOMPARE(AlertRepeatChoices::repeat(label), std::nullopt);
}

void TestAlertRepeatChoices::delayOpensAndSaves_data() {
    QTest::addColumn<std::optional<qint64>>("stored");
    QTest::addColumn<AlertDelayChoices::Choice>("opening");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<AlertDelayChoices::Choice>("chosen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<qint64>>("saved");
    using O = std::optional<qint64>;
    const auto immediately = AlertDelayChoices::Choice::immediately;
    const auto timed = AlertDelayChoices::Choice::timeThreshold;
    // An absent stored delay opens as Immediately with empty minutes, and Immediately saves 0
    // rather than leaving the value absent.
    QTest::newRow("absent, kept") << O() << immediately << "" << immediately << "" << O(0);
    QTest::newRow("zero, then 45 minutes") << O(0) << immediately << "0" << timed << "45" << O(45);
    QTest::newRow("thirty, kept") << O(30) << timed << "30" << timed << "30" << O(30);
    // Under Immediately the typed text is not parsed, so even "abc" saves as 0.
    QTest::newRow("a hidden field is ignored") << O(30) << timed << "30" << immediately << "abc" << O(0);
    QTest::newRow("negative") << O(-5) << timed << "-5" << timed << "-5" << O(-5);
    QTest::newRow("largest") << O(30) << timed << "30" << timed << "2147483647" << O(2147483647);
    // One past 2147483647 gives no value, even though the result type is qint64: typed minutes are
    // held to the 32-bit int range.
    QTest::newRow("beyond 32 bits") << O(30) << timed << "30" << timed << "2147483648" << O();
    // Empty, fractional, padded or plus-signed text gives an empty optional rather than any
    // number.
    QTest::newRow("empty") << O(30) << timed << "30" << timed << "" << O();
    QTest::newRow("fraction") << O(30) << timed << "30" << timed << "4.5" << O();
    QTest::newRow("padded") << O(30) << timed << "30" << timed << " 45" << O();
    QTest::newRow("plus") << O(30) << timed << "30" << timed << "+45" << O();
}

void TestAlertRepeatChoices::delayOpensAndSaves() {
    QFETCH(std::optional<qint64>, stored);
    QFETCH(AlertDelayChoices::Choice, opening);
    QFETCH(QString, minutes);
    QFETCH(AlertDelayChoices::Choice, chosen);
    QFETCH(QString, typed);
    QFETCH(std::optional<qint64>, saved);
    QCOMPARE(AlertDelayChoices::opening(stored), opening);
    QCOMPARE(AlertDelayChoices::openingMinutes(stored), minutes);
    QCOMPARE(AlertDelayChoices::saved(chosen, typed), saved);
}

void TestAlertRepeatChoices::delayLabelsBothWays() {
    // The label of each choice must parse back to that same choice.
    for (const auto choice :
         {AlertDelayChoices::Choice::immediately, AlertDelayChoices::Choice::timeThreshold})
        QCOMPARE(AlertDelayChoices::choice(AlertDelayChoices::label(choice)), std::optional(choice));
    // Both labels are pinned to exact text. The trailing dots belong to the timed label, so the
    // same words without them are refused.
    QCOMPARE(AlertDelayChoices::label(AlertDelayChoices::Choice::immediately), QStringLiteral("Immediately"));
    QCOMPARE(AlertDelayChoices::label(AlertDelayChoices::Choice::timeThreshold),
             QStringLiteral("Time Threshold..."));
    QCOMPARE(AlertDelayChoices::choice(u"Time Threshold"), std::nullopt);
}

QTEST_GUILESS_MAIN(TestAlertRepeatChoices)
#include "test_alert_repeat_choices.moc"
