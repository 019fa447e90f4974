#pragma once

#include <QStringView>
#include <optional>
#include <string_view>

// Decimal numbers in text: an optional sign, digits with an optional point (or a point and digits), an
// optional exponent. Words such as "NaN" and "Infinity" are no decimal numbers.
class DecimalText {
public:
    DecimalText() = delete;

    static bool isDecimalNumber(std::string_view text);
    // The finite number the text holds, blanks around it allowed; none for any other text, and for a
    // number too large for a double.
    static std::optional<double> parseFinite(QStringView text);
};
