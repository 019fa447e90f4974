#pragma once

#include <QString>
#include <optional>
#include <variant>

// The trigger of an alert definition as the alert editors hold it, and its text form in the definition's
// `action`:
//   OnThreshold(<threshold>,<sign><hysteresis>[,text][,email])   sign ">" greater than, "<" less than
//   OnInactivity([text][,email])                                  "text,email", "text", "email" or nothing
// with no blanks, the flag words in lower case and "text" before "email". Numbers are written in
// NumberText's number form.
enum class AlertTriggerKind { threshold, inactivity };
enum class AlertComparison { lessThan, greaterThan };
// A number field of the trigger.
enum class AlertTriggerField { threshold, hysteresis };

struct AlertTrigger {
    // Before a stored text is read.
    AlertTriggerKind kind = AlertTriggerKind::threshold;
    AlertComparison comparison = AlertComparison::lessThan;
    QString thresholdText;
    QString hysteresisText;
    bool text = false;
    bool email = false;

    bool operator==(const AlertTrigger&) const = default;
};

struct AlertTriggerReading {
    AlertTrigger trigger;
    // False for no text, a text without "(", and a threshold text whose threshold or hysteresis argument
    // is neither a flag word nor a decimal number; the trigger then holds what could be read, with those
    // number fields empty.
    bool readable = true;
    // Composing the trigger as read gives the stored text byte for byte: nothing was dropped, respelt or
    // reordered. False whenever it is not readable.
    bool kept = true;
};

// Shown above an editor's controls when the stored text could not be read, or would not be saved back as
// it is.
extern const QString alertTriggerUnreadableNotice;

// Pieces after a second "(" and text after the first ")" are ignored; a kind name other than
// "OnInactivity" reads as a threshold; "text" and "email" count at any position, compared exactly; an
// argument at position 1 without "<" or ">" reads as less than. Numbers are shown in number form.
AlertTriggerReading readAlertTrigger(const std::optional<QString>& action);

// The text form, or the first number field that holds no decimal number (threshold kind only: an
// inactivity trigger ignores both fields).
std::variant<QString, AlertTriggerField> composeAlertTrigger(const AlertTrigger& trigger);

// What an editor shows under a number field that holds no number.
QString alertTriggerFieldMessage(AlertTriggerField field);
