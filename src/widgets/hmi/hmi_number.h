#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <variant>

class HmiWidgetModel;

// A live value read as a number, as the JSON had it: a whole number or a finite real. Texts and flags,
// which the value record also allows, are no number.
class HmiNumber {
public:
    static std::optional<HmiNumber> of(const QVariant& value);
    // The value of the first live value of the model; none without values, when it is missing or when
    // it is no number.
    static std::optional<HmiNumber> firstValueOf(const HmiWidgetModel& model);

    double real() const;
    // Truncated toward zero; saturates outside 64 bits, and NaN is 0.
    qint64 integer() const;
    // Fixed notation with 2 decimals, correctly rounded ("12.35", "7.00").
    QString twoDecimals() const { return twoDecimals(real()); }

    static QString twoDecimals(double value);
    static qint64 saturatedInteger(double value);

private:
    explicit HmiNumber(std::variant<qint64, double> value) : _value(value) {}

    std::variant<qint64, double> _value;
};
