/*
 * Maps stored repeat and delay minutes to the labels the alert editors show, and maps labels back
 * to values. Labels are built from the text constants below, and repeat() accepts a label only
 * when it spells exactly what label() would produce, so both directions stay in step.
 */
#include "data/models/alert_repeat_choices.h"

#include "core/text/number_text.h"
#include "data/models/whole_number_text.h"

namespace {

const QString once = QStringLiteral("Once");
const QString everyPrefix = QStringLiteral("Every ");
const QString minutesSuffix = QStringLiteral(" Minutes");
// The fixed repeat values, offered in this order.
constexpr qint64 fixedRepeats[] = {0, 5, 30};

} // namespace

QStringList AlertRepeatChoices::labels(qint64 storedRepeat) {
    QStringList offered;
    bool fixed = false;
    for (const qint64 repeat : fixedRepeats) {
        offered.append(label(repeat));
        // Each fixed label is always offered. A stored 15 adds "Every 15 Minutes" as a fourth
        // label, while a stored 5 adds nothing.
        fixed = fixed || repeat == storedRepeat;
    }
    if (!fixed)
        offered.append(label(storedRepeat));
    return offered;
}

QString AlertRepeatChoices::label(qint64 repeat) {
    return repeat == 0 ? once : everyPrefix + QString::number(repeat) + minutesSuffix;
}

std::optional<qint64> AlertRepeatChoices::repeat(QStringView label) {
    if (label == once)
        return 0;
    if (!label.startsWith(everyPrefix) || !label.endsWith(minutesSuffix))
        return std::nullopt;
    const std::optional<qint64> minutes = wholeNumberInText(
        label.mid(everyPrefix.size(), label.size() - everyPrefix.size() - minutesSuffix.size()));
    // Only the label's own spelling of its number: no blanks, plus signs or leading zeros.
    if (!minutes || AlertRepeatChoices::label(*minutes) != label)
        return std::nullopt;
    return minutes;
}

const QString AlertDelayChoices::timeThresholdMessage = QStringLiteral("Time Threshold must be an integer");

QString AlertDelayChoices::label(Choice choice) {
    return choice == Choice::immediately ? QStringLiteral("Immediately")
                                         : QStringLiteral("Time Threshold...");
}

std::optional<AlertDelayChoices::Choice> AlertDelayChoices::choice(QStringView label) {
    // Tries each choice's label in turn, so choice() and label() invert each other exactly.
    for (const Choice choice : {Choice::immediately, Choice::timeThreshold}) {
        if (label == AlertDelayChoices::label(choice))
            return choice;
    }
    return std::nullopt;
}

AlertDelayChoices::Choice AlertDelayChoices::opening(std::optional<qint64> timeThreshold) {
    // value_or(0) folds an absent delay into zero.
    return timeThreshold.value_or(0) == 0 ? Choice::immediately : Choice::timeThreshold;
}

QString AlertDelayChoices::openingMinutes(std::optional<qint64> timeThreshold) {
    return timeThreshold ? QString::number(*timeThreshold) : QString();
}

std::optional<qint64> AlertDelayChoices::saved(Choice choice, QStringView minutesText) {
    if (choice == Choice::immediately)
        return 0;
    const std::optional<qint32> minutes = NumberText::parseWhole(minutesText);
    // The 32-bit result widens to the stored 64-bit type, and a failed parse stays none.
    return minutes ? std::optional<qint64>(*minutes) : std::nullopt;
}
