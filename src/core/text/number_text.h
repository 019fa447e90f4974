#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string_view>

// Numbers as text: the one number form that the client writes, and the one decimal parser that reads it.
class NumberText {
public:
    NumberText() = delete;

    // The fewest digits that read back as the same double, with at least one digit after the point in
    // plain notation (5 gives "5.0", negative zero "-0.0"); exponent notation below 1e-6 and from 1e21 on,
    // with a signed exponent and no added ".0" ("1e-7", "1.5e+21").
    static QString realText(double value);

    // An optional sign, digits with at most one point and at least one digit ("5", "-.5", "5."), an
    // optional exponent. No blanks, no words such as "NaN" or "Infinity", no hexadecimal.
    static bool isDecimalNumber(std::string_view text);
    // The finite double such a text holds; none for any other text, and for a number beyond the range of
    // a double either way (1e999, 1e-999).
    static std::optional<double> parseDecimal(QStringView text);

    // An optional "-" and decimal digits, within 32 bits; no blanks and no "+".
    static std::optional<qint32> parseWhole(QStringView text);
    // The same within 64 bits.
    static std::optional<qint64> parseWhole64(QStringView text);
};
