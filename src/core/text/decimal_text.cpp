/*
 * Checks by hand that a text is a plain decimal number and only then converts it with
 * std::from_chars, so words, hexadecimal and locale forms never reach the conversion.
 */
#include "core/text/decimal_text.h"

#include <QByteArray>
#include <charconv>
#include <cmath>

bool DecimalText::isDecimalNumber(std::string_view text) {
    size_t position = 0;
    const auto digitsFrom = [&text](size_t& at) {
        const size_t first = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - first;
    };
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    const size_t whole = digitsFrom(position);
    size_t fraction = 0;
    if (position < text.size() && text[position] == '.') {
        ++position;
        fraction = digitsFrom(position);
    }
    // A sign or a point alone, and the empty text, are rejected here.
    if (whole == 0 && fraction == 0)
        return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-'))
            ++position;
        // An exponent marker needs at least one digit, so "5e" and "5e+" fail.
        if (digitsFrom(position) == 0)
            return false;
    }
    return position == text.size();
}

std::optional<double> DecimalText::parseFinite(QStringView text) {
    const QByteArray utf8 = text.trimmed().toUtf8();
    const std::string_view digits(utf8.constData(), size_t(utf8.size()));
    // Passing this check means the text is not empty, which the front() call below needs.
    if (!isDecimalNumber(digits))
        return std::nullopt;
    // from_chars takes no leading plus.
    const std::string_view unsigned_ = digits.front() == '+' ? digits.substr(1) : digits;
    double number = 0.0;
    const auto [end, error] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), number);
    // A value beyond the range of a double makes from_chars report an error; a result is also
    // refused unless every character was consumed.
    if (error != std::errc() || end != unsigned_.data() + unsigned_.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}
