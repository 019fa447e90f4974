#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The alert editors' repeat choice, as labels of the stored `repeat` minutes: "Once" (0),
// "Every 5 Minutes", "Every 30 Minutes", and any other stored interval kept as "Every N Minutes".
class AlertRepeatChoices {
public:
    AlertRepeatChoices() = delete;

    // The labels an editor offers for a stored value: the three fixed ones, then the stored one when it is
    // none of them.
    static QStringList labels(qint64 storedRepeat);
    // The label of a stored value, which is the one selected on opening.
    static QString label(qint64 repeat);
    // The value a label stands for; none for a text that is no label.
    static std::optional<qint64> repeat(QStringView label);
};

// The alert editors' delay choice: "Immediately" stores 0 minutes, "Time Threshold..." the minutes field.
class AlertDelayChoices {
public:
    AlertDelayChoices() = delete;

    enum class Choice { immediately, timeThreshold };

    static const QString timeThresholdMessage; // under a minutes field that holds no whole number

    static QString label(Choice choice);
    static std::optional<Choice> choice(QStringView label);

    // An absent or zero delay opens as "Immediately".
    static Choice opening(std::optional<qint64> timeThreshold);
    // The minutes field on opening: the stored value in decimal, empty when there is none.
    static QString openingMinutes(std::optional<qint64> timeThreshold);
    // The `timeThreshold` to store: 0 for "Immediately" (whatever the field holds), else the field's whole
    // number (an optional "-" and digits within 32 bits); none when it holds no whole number.
    static std::optional<qint64> saved(Choice choice, QStringView minutesText);
};
