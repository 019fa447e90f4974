/*
 * Converts between an alert definition's action text and the editors' AlertTrigger.
 * readAlertTrigger splits the text at "(", ")" and ",", fills a trigger argument by argument, then
 * composes that trigger again and compares it with the stored text. composeAlertTrigger writes the
 * one canonical form, or names the first number field it cannot use, which
 * alertTriggerFieldMessage turns into the editor's message. Both directions pass numbers through
 * NumberText, so a number that is read and then composed comes out with the same spelling.
 */
#include "data/models/alert_trigger.h"

#include "core/text/number_text.h"

#include <QStringList>

const QString alertTriggerUnreadableNotice =
    QStringLiteral("The stored alert trigger could not be read. Check the trigger before saving.");

namespace {

const QString textFlag = QStringLiteral("text");
const QString emailFlag = QStringLiteral("email");

// The number form of a decimal argument; none when it is no decimal number.
std::optional<QString> numberField(QStringView argument) {
    const std::optional<double> number = NumberText::parseDecimal(argument);
    return number ? std::optional(NumberText::realText(*number)) : std::nullopt;
}

} // namespace

AlertTriggerReading readAlertTrigger(const std::optional<QString>& action) {
    AlertTriggerReading reading;
    if (!action) {
        reading.readable = false;
        reading.kept = false;
        return reading;
    }
    // The text splits at every "(", so pieces[0] is the kind name and pieces[1] holds the
    // arguments. split returns at least one piece, so first() exists even for an empty text.
    const QStringList pieces = action->split(u'(');
    AlertTrigger& trigger = reading.trigger;
    // The kind is set before the "(" check, so "OnInactivity" without arguments still reports
    // inactivity while being unreadable.
    if (pieces.first() == QStringLiteral("OnInactivity"))
        trigger.kind = AlertTriggerKind::inactivity;
    if (pieces.size() < 2) {
        reading.readable = false;
        reading.kept = false;
        return reading;
    }
    QString argumentPiece = pieces[1];
    const qsizetype close = argumentPiece.indexOf(u')');
    if (close >= 0)
        argumentPiece.truncate(close);
    const QStringList arguments = argumentPiece.split(u',');
    for (qsizetype position = 0; position < arguments.size(); ++position) {
        const QString& argument = arguments[position];
        if (argument == textFlag) {
            trigger.text = true;
        } else if (argument == emailFlag) {
            trigger.email = true;
        } else if (trigger.kind == AlertTriggerKind::threshold && position == 0) {
            const std::optional<QString> threshold = numberField(argument);
            // Once false, readable stays false for all later arguments.
            reading.readable = reading.readable && threshold.has_value();
            trigger.thresholdText = threshold.value_or(QString());
        } else if (trigger.kind == AlertTriggerKind::threshold && position == 1) {
            // Only a leading ">" picks greater than; any other argument leaves the default, less
            // than.
            if (argument.startsWith(u'>'))
                trigger.comparison = AlertComparison::greaterThan;
            QString hysteresis = argument;
            // Every "<" and ">" is removed, wherever it stands, before the number is read.
            hysteresis.remove(u'<').remove(u'>');
            const std::optional<QString> number = numberField(hysteresis);
            reading.readable = reading.readable && number.has_value();
            trigger.hysteresisText = number.value_or(QString());
        }
    }
    // The reading rules let much through unread (blanks, extra arguments, text after ")", other kind
    // names, other number spellings); an untouched Save must not rewrite such a text unnoticed.
    const std::variant<QString, AlertTriggerField> composed = composeAlertTrigger(trigger);
    const QString* saved = std::get_if<QString>(&composed);
    // A readable text can still fail here: "OnInactivity(email,text)" sets both flags but composes
    // as "OnInactivity(text,email)".
    reading.kept = reading.readable && saved && *saved == *action;
    return reading;
}

std::variant<QString, AlertTriggerField> composeAlertTrigger(const AlertTrigger& trigger) {
    if (trigger.kind == AlertTriggerKind::inactivity) {
        QStringList flags;
        if (trigger.text)
            flags.append(textFlag);
        if (trigger.email)
            flags.append(emailFlag);
        return QStringLiteral("OnInactivity(") + flags.join(u',') + u')';
    }
    const std::optional<double> threshold = NumberText::parseDecimal(trigger.thresholdText);
    // The threshold is checked first, so when both fields are bad, the threshold is the one
    // reported.
    if (!threshold)
        return AlertTriggerField::threshold;
    const std::optional<double> hysteresis = NumberText::parseDecimal(trigger.hysteresisText);
    if (!hysteresis)
        return AlertTriggerField::hysteresis;
    QString text = QStringLiteral("OnThreshold(") + NumberText::realText(*threshold) + u',' +
                   (trigger.comparison == AlertComparison::greaterThan ? u'>' : u'<') +
                   NumberText::realText(*hysteresis);
    if (trigger.text)
        text += u',' + textFlag;
    if (trigger.email)
        text += u',' + emailFlag;
    return text + u')';
}

QString alertTriggerFieldMessage(AlertTriggerField field) {
    return field == AlertTriggerField::threshold ? QStringLiteral("Threshold must be numeric")
                                                 : QStringLiteral("Hysteresis must be numeric");
}
