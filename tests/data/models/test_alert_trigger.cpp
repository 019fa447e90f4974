/*
 * Tests reading stored alert trigger text into the editors' AlertTrigger state and composing it
 * back into text on Save. Table rows run readAlertTrigger on a stored text, compare the resulting
 * fields through describe(), check the readable flag and compose the trigger again. Any text that
 * composes is then read once more to show it reopens as itself. Further tests refuse fields that
 * hold no number and round-trip thousands of generated triggers. Others check, over the fuzz seeds
 * and alert fixtures, that an untouched save either writes the stored bytes back or reports that
 * it cannot, and open the definition the add-alert path builds.
 */
#include "core/text/number_text.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_repeat_choices.h"
#include "data/models/alert_trigger.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "screens/devices/device_tile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Kind = AlertTriggerKind;
using Comparison = AlertComparison;

// The composed text, or which field held no number.
QString composed(const AlertTrigger& trigger) {
    // composeAlertTrigger yields either the text or the first field that held no number. Folding
    // both outcomes into one string lets a table row hold either in a single column.
    const std::variant<QString, AlertTriggerField> result = composeAlertTrigger(trigger);
    if (const auto* field = std::get_if<AlertTriggerField>(&result))
        return QStringLiteral("no number: ") + alertTriggerFieldMessage(*field);
    return std::get<QString>(result);
}

// Flattens every trigger field into one string so that a failed QCOMPARE prints all of them. The
// two number texts are bracketed so that an empty one stays visible. For example, a greater-than
// threshold with "0.0" and "0.0" and both flags gives "threshold > [0.0] [0.0] text email".
QString describe(const AlertTrigger& trigger) {
    return QStringLiteral("%1 %2 [%3] [%4]%5%6")
        .arg(trigger.kind == Kind::threshold ? "threshold" : "inactivity",
             trigger.comparison == Comparison::greaterThan ? ">" : "<", trigger.thresholdText,
             trigger.hysteresisText, trigger.text ? " text" : "", trigger.email ? " email" : "");
}

// The C library's form keeps the sign of a negative zero, Qt's does not.
QString printed(const char* format, double value) {
    // 40 bytes hold the longest form produced here, such as "%.16e" of -1.7976931348623157e+308,
    // which is 24 characters.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

// Doubles at the edges of the number form and of the type, with random ones around them.
double generatedNumber(QRandomGenerator& random) {
    // The fixed values are both zeros, 1e-6 and 1e21 and the doubles just below them, the largest
    // and smallest normal magnitudes, the smallest subnormals, and 0.1 + 0.2, whose shortest exact
    // form needs 17 digits.
    static const double special[] = {0.0,
                                     -0.0,
                                     1e-6,
                                     std::nextafter(1e-6, 0.0),
                                     1e21,
                                     std::nextafter(1e21, 0.0),
                                     std::numeric_limits<double>::max(),
                                     -std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::denorm_min(),
                                     -std::numeric_limits<double>::denorm_min(),
                                     0.1 + 0.2,
                                     5.0,
                                     -3.0};
    // Each draw takes one of three sources with equal chance: a fixed edge value, a binary
    // fraction, or any finite bit pattern.
    switch (random.bounded(3)) {
    case 0:
        return special[random.bounded(int(std::size(special)))];
    case 1:
        // An integer in [-100000, 100000) is divided by a power of two from 1 to 2048. The result
        // is exact in binary but can need many decimal digits; for example, 3 / 2048 =
        // 0.00146484375.
        return double(random.bounded(-100000, 100000)) / double(1 << random.bounded(12));
    default:
        // Random 64-bit patterns are reinterpreted as doubles. NaN and infinity patterns are drawn
        // again, because the number fields refuse them, as the NaN and infinity rows of
        // readsThenComposes_data show.
        for (;;) {
            const double any = std::bit_cast<double>(random.generate64());
            if (std::isfinite(any))
                return any;
        }
    }
}

// The fuzz target's corpus as it is seeded: its own seeds and the alert fixtures.
QStringList corpusFiles() {
    // Seed files come first and the JSON alert fixtures after them, each sorted by name, so that
    // row order and row names stay the same between runs.
    QStringList files;
    // Both directories are found relative to the directory that the BRENVOX_FIXTURE_DIR macro
    // names.
    const QDir seeds(QStringLiteral(BRENVOX_FIXTURE_DIR "/../../fuzz/seeds/fuzz_alert_trigger"));
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name))
        files.append(seeds.filePath(name));
    const QDir fixtures(QStringLiteral(BRENVOX_FIXTURE_DIR "/alerts"));
    for (const QString& name : fixtures.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files.append(fixtures.filePath(name));
    return files;
}

} // namespace

// These registrations let the trigger kind, the comparison and an optional stored text travel
// through QTest table columns.
Q_DECLARE_METATYPE(AlertTriggerKind)
Q_DECLARE_METATYPE(AlertComparison)
Q_DECLARE_METATYPE(std::optional<QString>)

// The trigger text read into the editors' trigger state and composed again on Save.
class TestAlertTrigger : public QObject {
    Q_OBJECT

private slots:
    void readsThenComposes_data();
    void readsThenComposes();
    void composingRefusesFieldsWithoutANumber_data();
    void composingRefusesFieldsWithoutANumber();
    void generatedTriggersRoundTrip();
    void untouchedSaveWritesTheStoredTextOrSaysSo_data();
    void untouchedSaveWritesTheStoredTextOrSaysSo();
    void newDefinitionOpensAsAThresholdWithBothFlags();
};

void TestAlertTrigger::readsThenComposes_data() {
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<AlertTriggerKind>("kind");
    QTest::addColumn<AlertComparison>("comparison");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("hysteresis");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("email");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("saved");
    using S = std::optional<QString>;
    const Kind threshold = Kind::threshold, inactivity = Kind::inactivity;
    const Comparison less = Comparison::lessThan, greater = Comparison::greaterThan;
    // These are the texts composed() returns when the threshold or the hysteresis field holds no
    // number.
    const QString noThreshold = "no number: Threshold must be numeric";
    const QString noHysteresis = "no number: Hysteresis must be numeric";

    // The worked examples.
    QTest::newRow("zeros with both flags")
        << S("OnThreshold(0,>0,text,email)") << threshold << greater << "0.0"
        << "0.0" << true << true << true << "OnThreshold(0.0,>0.0,text,email)";
    // Numbers are kept as text but rewritten in number form: "1" opens as "1.0", so the saved text
    // differs from the stored one.
    QTest::newRow("less with email") << S("OnThreshold(12.5,<1,email)") << threshold << less << "12.5"
                                     << "1.0" << false << true << true << "OnThreshold(12.5,<1.0,email)";
    // With no sign before the hysteresis, the comparison falls back to less-than, and Save then
    // writes the < explicitly.
    QTest::newRow("no sign reads as less") << S("OnThreshold(5,2)") << threshold << less << "5.0"
                                           << "2.0" << false << false << true << "OnThreshold(5.0,<2.0)";
    QTest::newRow("inactivity, both flags") << S("OnInactivity(text,email)") << inactivity << less << ""
                                            << "" << true << true << true << "OnInactivity(text,email)";
    QTest::newRow("inactivity, email") << S("OnInactivity(email)") << inactivity << less << ""
                                       << "" << false << true << true << "OnInactivity(email)";
    QTest::newRow("inactivity, no flags") << S("OnInactivity()") << inactivity << less << ""
                                          << "" << false << false << true << "OnInactivity()";

    // The reading rules.
    QTest::newRow("flags in either order, composed text first")
        << S("OnInactivity(email,text)") << inactivity << less << ""
        << "" << true << true << true << "OnInactivity(text,email)";
    // Inactivity reads only the flag words. Numbers and signs among its arguments are dropped and
    // are not written back.
    QTest::newRow("inactivity ignores other arguments")
        << S("OnInactivity(5,>2,text)") << inactivity << less << ""
        << "" << true << false << true << "OnInactivity(text)";
    // An unreadable threshold leaves only that field empty while the rest is still read, and the
    // text still counts as readable. Only composing refuses it.
    QTest::newRow("a flag word in the threshold's place")
        << S("OnThreshold(text,>1)") << threshold << greater << ""
        << "1.0" << true << false << true << noThreshold;
    QTest::newRow("a flag word in the hysteresis's place")
        << S("OnThreshold(4,email)") << threshold << less << "4.0"
        << "" << false << true << true << noHysteresis;
    // The kind name is matched without regard to case, and Save writes the spelling "OnThreshold".
    QTest::newRow("another kind name, however spelt")
        << S("onthreshold(1,>2)") << threshold << greater << "1.0"
        << "2.0" << false << false << true << "OnThreshold(1.0,>2.0)";
    // Flag words must match exactly, so " text" and "email " set no flag, and both are lost on
    // Save.
    QTest::newRow("blanks around flag words are no flags")
        << S("OnThreshold(1,>2, text,email )") << threshold << greater << "1.0"
        << "2.0" << false << false << true << "OnThreshold(1.0,>2.0)";
    QTest::newRow("arguments past the hysteresis ignored")
        << S("OnThreshold(1,>2,3,email)") << threshold << greater << "1.0"
        << "2.0" << false << true << true << "OnThreshold(1.0,>2.0,email)";
    // Comparison signs are stripped from the hysteresis argument wherever they stand, and the
    // first one sets the comparison: "<>3>" gives less-than with hysteresis "3.0".
    QTest::newRow("every sign removed, the first one counts")
        << S("OnThreshold(1,<>3>)") << threshold << less << "1.0"
        << "3.0" << false << false << true << "OnThreshold(1.0,<3.0)";
    // Negative zero keeps its sign through reading and composing, and trailing zeros are dropped,
    // so "-2.50" becomes "-2.5".
    QTest::newRow("a negative hysteresis") << S("OnThreshold(-0,>-2.50)") << threshold << greater << "-0.0"
                                           << "-2.5" << false << false << true << "OnThreshold(-0.0,>-2.5)";
    // Exponents are written in lower case with a + before a positive exponent, so "2.5E21" becomes
    // "2.5e+21"; 1e-7 stays in exponent form.
    QTest::newRow("exponent forms") << S("OnThreshold(1e-7,<2.5E21)") << threshold << less << "1e-7"
                                    << "2.5e+21" << false << false << true << "OnThreshold(1e-7,<2.5e+21)";
    // Reading stops at a second "(" or at ")", so anything after it is dropped, while a missing
    // ")" still lets every argument be read.
    QTest::newRow("pieces after a second ( ignored")
        << S("OnThreshold(1,>2(text") << threshold << greater << "1.0"
        << "2.0" << false << false << true << "OnThreshold(1.0,>2.0)";
    QTest::newRow("text after ) ignored") << S("OnThreshold(1,>2),email") << threshold << greater << "1.0"
                                          << "2.0" << false << false << true << "OnThreshold(1.0,>2.0)";
    QTest::newRow("a missing ) accepted") << S("OnThreshold(1,>2,email") << threshold << greater << "1.0"
                                          << "2.0" << false << true << true << "OnThreshold(1.0,>2.0,email)";
    // A missing hysteresis still counts as readable, but the trigger cannot be composed until the
    // field holds a number.
    QTest::newRow("a missing hysteresis stays empty") << S("OnThreshold(5)") << threshold << less << "5.0"
                                                      << "" << false << false << true << noHysteresis;

    // Texts that cannot be read: what could be read, the unreadable number fields empty.
    QTest::newRow("absent") << S() << threshold << less << ""
                            << "" << false << false << false << noThreshold;
    // Absent and empty texts both open as a less-than threshold with empty fields and no flags,
    // and neither is readable.
    QTest::newRow("empty") << S("") << threshold << less << ""
                           << "" << false << false << false << noThreshold;
    // Without "(" the kind is still recognised but the text counts as unreadable, and Save writes
    // it back with empty parentheses.
    QTest::newRow("no parenthesis") << S("OnInactivity") << inactivity << less << ""
                                    << "" << false << false << false << "OnInactivity()";
    QTest::newRow("an empty threshold argument") << S("OnThreshold()") << threshold << less << ""
                                                 << "" << false << false << false << noThreshold;
    // Blanks are no part of a number, so the comparison is not silently turned around.
    QTest::newRow("a blank before the sign") << S("OnThreshold(5, >2)") << threshold << less << "5.0"
                                             << "" << false << false << false << noHysteresis;
    // NaN, infinity and numbers that overflow a double are refused, leaving that one field empty,
    // while the other fields and flags are still read.
    QTest::newRow("NaN") << S("OnThreshold(NaN,>1,text)") << threshold << greater << ""
                         << "1.0" << true << false << false << noThreshold;
    QTest::newRow("infinity") << S("OnThreshold(1,>inf)") << threshold << greater << "1.0"
                              << "" << false << false << false << noHysteresis;
    QTest::newRow("overflow") << S("OnThreshold(1e999,<1)") << threshold << less << ""
                              << "1.0" << false << false << false << noThreshold;
    // A sign with nothing after it still sets the comparison but leaves the hysteresis empty.
    QTest::newRow("a sign alone") << S("OnThreshold(1,>,email)") << threshold << greater << "1.0"
                                  << "" << false << true << false << noHysteresis;
}

void TestAlertTrigger::readsThenComposes() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(AlertTriggerKind, kind);
    QFETCH(AlertComparison, comparison);
    QFETCH(QString, threshold);
    QFETCH(QString, hysteresis);
    QFETCH(bool, text);
    QFETCH(bool, email);
    QFETCH(bool, readable);
    QFETCH(QString, saved);
    // readAlertTrigger takes the optional stored text directly, so the absent row goes through the
    // same call.
    const AlertTriggerReading reading = readAlertTrigger(stored);
    const AlertTrigger expected{kind, comparison, threshold, hysteresis, text, email};
    QCOMPARE(describe(reading.trigger), describe(expected));
    QCOMPARE(reading.readable, readable);
    QCOMPARE(composed(reading.trigger), saved);
    // A saved text opens as what was saved.
    if (!saved.startsWith("no number")) {
        // The composed text must read as readable and compose to the same bytes, so a second save
        // changes nothing.
        const AlertTriggerReading again = readAlertTrigger(saved);
        QVERIFY(again.readable);
        QCOMPARE(composed(again.trigger), saved);
    }
}

void TestAlertTrigger::composingRefusesFieldsWithoutANumber_data() {
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("hysteresis");
    QTest::addColumn<QString>("saved");
    const QString noThreshold = "no number: Threshold must be numeric";
    const QString noHysteresis = "no number: Hysteresis must be numeric";
    // Typed text need only hold a number: "+5" and "-.5" are accepted and written in number form
    // as "5.0" and "-0.5".
    QTest::newRow("typed forms written in number form") << "+5"
                                                        << "-.5"
                                                        << "OnThreshold(5.0,>-0.5,text)";
    QTest::newRow("empty threshold") << ""
                                     << "1" << noThreshold;
    // Blanks around a number are refused rather than trimmed.
    QTest::newRow("padded threshold") << "5 "
                                      << "1" << noThreshold;
    QTest::newRow("nan threshold") << "nan"
                                   << "1" << noThreshold;
    // With both fields bad, only the threshold is reported, because composing stops at the first
    // field without a number.
    QTest::newRow("the threshold is checked first") << "x"
                                                    << "y" << noThreshold;
    QTest::newRow("empty hysteresis") << "1"
                                      << "" << noHysteresis;
    // Infinity and a value that overflows a double are refused in the same way as text.
    QTest::newRow("infinite hysteresis") << "1"
                                         << "Infinity" << noHysteresis;
    QTest::newRow("overflowing hysteresis") << "1"
                                            << "2e308" << noHysteresis;
}

void TestAlertTrigger::composingRefusesFieldsWithoutANumber() {
    QFETCH(QString, threshold);
    QFETCH(QString, hysteresis);
    QFETCH(QString, saved);
    // The text flag is set and the email flag is not, so every composed row ends in ",text".
    AlertTrigger trigger{Kind::threshold, Comparison::greaterThan, threshold, hysteresis, true, false};
    QCOMPARE(composed(trigger), saved);
    // The inactivity kind never reads the number fields.
    trigger.kind = Kind::inactivity;
    QCOMPARE(composed(trigger), QStringLiteral("OnInactivity(text)"));
}

// Any composed trigger reads back as itself and composes to the same text again; numbers written in
// another form compose to the same text as their number form.
void TestAlertTrigger::generatedTriggersRoundTrip() {
    // A fixed seed makes every run draw the same 5000 triggers, so a failure, printed with its
    // text, repeats on the next run.
    QRandomGenerator random(20261216);
    for (int round = 0; round < 5000; ++round) {
        AlertTrigger trigger;
        // About one trigger in four is an inactivity trigger, whose comparison and number texts
        // stay as the default AlertTrigger leaves them.
        trigger.kind = random.bounded(4) == 0 ? Kind::inactivity : Kind::threshold;
        trigger.text = random.bounded(2) == 1;
        trigger.email = random.bounded(2) == 1;
        const double threshold = generatedNumber(random);
        const double hysteresis = generatedNumber(random);
        if (trigger.kind == Kind::threshold) {
            trigger.comparison = random.bounded(2) == 1 ? Comparison::greaterThan : Comparison::lessThan;
            // Reading back must give fields equal to these texts, so NumberText::realText has to
            // produce exactly the number form that reading writes.
            trigger.thresholdText = NumberText::realText(threshold);
            trigger.hysteresisText = NumberText::realText(hysteresis);
        }
        const QString text = composed(trigger);
        const AlertTriggerReading reading = readAlertTrigger(text);
        QVERIFY2(reading.readable, qPrintable(text));
        // Comparing whole triggers, not just texts, shows that reading recovers exactly the fields
        // that were composed.
        QVERIFY2(reading.trigger == trigger, qPrintable(text + " read as " + describe(reading.trigger)));
        QCOMPARE(composed(reading.trigger), text);
        if (trigger.kind == Kind::threshold) {
            AlertTrigger retyped = trigger;
            // The same doubles are typed in other forms: %.16e always gives exponent notation with
            // 17 significant digits, %.17g gives enough digits to read back the same double, and
            // both keep the sign of -0. Composing must still give the original text.
            retyped.thresholdText = printed("%.16e", threshold);
            retyped.hysteresisText = printed("%.17g", hysteresis);
            QCOMPARE(composed(retyped), text);
        }
    }
}

void TestAlertTrigger::untouchedSaveWritesTheStoredTextOrSaysSo_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("kept"); // -1: the corpus says nothing beyond the rule
    const QStringList files = corpusFiles();
    // Both the seeds and the fixtures: an empty corpus would prove nothing.
    QVERIFY(files.size() > 8);
    for (const QString& path : files) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // Each file's bytes are used whole as the stored text, and the row is named after the
        // file. The value -1 leaves the kept flag to the general rule alone.
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << file.readAll() << -1;
    }
    // Texts the reading rules take in part: each must be told.
    QTest::newRow("blanks around the flags") << QByteArray("OnThreshold(1,>2, text,email )") << 0;
    QTest::newRow("a flag after )") << QByteArray("OnThreshold(1,>2),email") << 0;
    QTest::newRow("a flag after a second (") << QByteArray("OnThreshold(1,>2(text") << 0;
    QTest::newRow("an inactivity argument") << QByteArray("OnInactivity(60,text)") << 0;
    QTest::newRow("an unknown kind") << QByteArray("OnRateOfChange(1,>2)") << 0;
    // This text is readable but respelt on Save ("0" becomes "0.0"), so it cannot be kept byte for
    // byte.
    QTest::newRow("a number respelt") << QByteArray("OnThreshold(0,>0,text,email)") << 0;
    // Writing out the implied < also changes the bytes.
    QTest::newRow("a sign added") << QByteArray("OnThreshold(5.0,2.0)") << 0;
    QTest::newRow("flags reordered") << QByteArray("OnInactivity(email,text)") << 0;
    QTest::newRow("a missing )") << QByteArray("OnThreshold(1.0,>2.0,email") << 0;
    QTest::newRow("an argument past the hysteresis") << QByteArray("OnThreshold(1.0,>2.0,3,email)") << 0;
    // An unreadable text composes to no text at all, and it must still report that it is not kept.
    QTest::newRow("unreadable") << QByteArray("OnThreshold(high,>2)") << 0;
    // Texts as the editors write them are kept.
    QTest::newRow("threshold, both flags") << QByteArray("OnThreshold(0.0,>0.0,text,email)") << 1;
    QTest::newRow("exponent forms") << QByteArray("OnThreshold(-1e-7,<2.5e+21,email)") << 1;
    QTest::newRow("inactivity, no flags") << QByteArray("OnInactivity()") << 1;
    QTest::newRow("inactivity, text") << QByteArray("OnInactivity(text)") << 1;
}

// For every text: either Save of the trigger as read writes it back byte for byte, or the reading says it
// cannot keep it (and the editors show their notice). Whatever is saved is kept when read again, so the
// notice goes once the trigger has been saved.
void TestAlertTrigger::untouchedSaveWritesTheStoredTextOrSaysSo() {
    QFETCH(QByteArray, stored);
    QFETCH(int, kept);
    // Corpus files are raw bytes, so they are decoded as UTF-8 before reaching the reader.
    const QString text = QString::fromUtf8(stored);
    const AlertTriggerReading reading = readAlertTrigger(text);
    const std::variant<QString, AlertTriggerField> result = composeAlertTrigger(reading.trigger);
    const QString* saved = std::get_if<QString>(&result);
    // The kept flag must agree with the bytes. When it is set, composing the reading gives exactly
    // the stored text. When it is clear, composing either fails or gives a different text.
    if (reading.kept)
        QVERIFY2(saved && *saved == text, qPrintable(text + " saved as " + composed(reading.trigger)));
    else
        QVERIFY2(!saved || *saved != text, qPrintable(text));
    if (kept >= 0)
        QCOMPARE(reading.kept, kept == 1);
    // This holds for every row that composes, including rows whose stored text was not kept.
    if (saved)
        QVERIFY2(readAlertTrigger(*saved).kept, qPrintable(*saved));
}

// The definition the add-alert button builds opens as the editors must show it.
void TestAlertTrigger::newDefinitionOpensAsAThresholdWithBothFlags() {
    // Only the ids, the part number and the channel's slot text are set before the definition is
    // built.
    DeviceModel device;
    device.id = 7;
    device.accountId = 1;
    device.locationId = 2;
    device.partNumber = QStringLiteral("KV-200");
    ChannelModel channel;
    channel.id = 70;
    channel.channelId = QStringLiteral("3");
    const std::shared_ptr<AlertDefinitionWithMetadataModel> record =
        DeviceTileContent::newAlertDefinition(device, channel);
    QVERIFY(record && record->alertDefinition);
    const AlertDefinitionModel& definition = *record->alertDefinition;
    // The action text of the new definition must read without a notice.
    const AlertTriggerReading reading = readAlertTrigger(definition.action);
    QVERIFY(reading.readable);
    QCOMPARE(describe(reading.trigger), QStringLiteral("threshold > [0.0] [0.0] text email"));
    // The new definition opens on a 30-minute time threshold with repeat Once, and stores isActive
    // 1 and bitmask 65535.
    QCOMPARE(AlertDelayChoices::opening(definition.timeThreshold), AlertDelayChoices::Choice::timeThreshold);
    QCOMPARE(AlertDelayChoices::openingMinutes(definition.timeThreshold), QStringLiteral("30"));
    QCOMPARE(AlertRepeatChoices::label(definition.repeat), QStringLiteral("Once"));
    QCOMPARE(definition.isActive, qint64(1));
    QCOMPARE(definition.bitmask, qint64(65535));
    // Saving the new definition unchanged writes the same text that the untouched-save table lists
    // as kept.
    QCOMPARE(composed(reading.trigger), QStringLiteral("OnThreshold(0.0,>0.0,text,email)"));
}

QTEST_GUILESS_MAIN(TestAlertTrigger)
#include "test_alert_trigger.moc"
