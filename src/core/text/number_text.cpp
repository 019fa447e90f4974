/*
 * Writes doubles in the shortest form that reads back exactly, and reads decimal and whole numbers
 * with strict checks. realText takes std::to_chars' shortest scientific text, splits it into bare
 * digits and a decimal exponent, and places the point itself. parseDecimal filters with
 * isDecimalNumber before std::from_chars, and parseWhole narrows the result of parseWhole64.
 */
#include "core/text/number_text.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QString NumberText::realText(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
                                 : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string scientific(buffer.data(), result.ptr);
    const size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    // The digits without sign or point, "12345" for 123.45; stoi below reads exponents such as
    // "+02" and "-07" alike.
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(scientific.substr(e + 1));
    const double magnitude = std::fabs(value);
    std::string text = negative ? "-" : "";
    // Example: 1e-7 comes out as "1e-7", and 1.5e21 as "1.5e+21".
    if (magnitude < 1e-6 || magnitude >= 1e21) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        // 0.00123 has digits "123" and exponent -3, so two zeros follow "0." and give "0.00123".
        text += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        // Every digit lies before the point: 5 (digits "5", exponent 0) gives "5.0", and 1200
        // (digits "12", exponent 3) gives "1200.0".
        text += digits + std::string(size_t(exponent) + 1 - digits.size(), '0') + ".0";
    } else {
        // 123.45 takes the first exponent+1 = 3 digits, a point, then the rest: "123.45".
        text += digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return QString::fromStdString(text);
}

bool NumberText::isDecimalNumber(std::string_view text) {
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
    // Rejects "", "-" and "." alone.
    if (whole == 0 && fraction == 0)
        return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-'))
            ++position;
        if (digitsFrom(position) == 0)
            return false;
    }
    return position == text.size();
}

std::optional<double> NumberText::parseDecimal(QStringView text) {
    // The text is not trimmed, so a leading or trailing blank fails the check.
    const QByteArray utf8 = text.toUtf8();
    const std::string_view digits(utf8.constData(), size_t(utf8.size()));
    if (!isDecimalNumber(digits))
        return std::nullopt;
    // from_chars takes no leading plus.
    const std::string_view unsigned_ = digits.front() == '+' ? digits.substr(1) : digits;
    double number = 0.0;
    const auto [end, error] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), number);
    if (error != std::errc() || end != unsigned_.data() + unsigned_.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<qint64> NumberText::parseWhole64(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    // Empty text and "-" alone are rejected; a "+" fails later as a non-digit.
    if (digits.isEmpty())
        return std::nullopt;
    // Counted toward the negative end, which holds one more than the positive.
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Stops before number*10 - digit would fall below the minimum. Integer division rounds
        // toward zero, which makes this bound exact for negative values.
        if (number < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        number = number * 10 - digit;
    }
    if (negative)
        return number;
    // A positive text worth 2^63, such as "9223372036854775808", reaches the minimum, which has no
    // positive counterpart.
    if (number == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -number;
}

std::optional<qint32> NumberText::parseWhole(QStringView text) {
    const std::optional<qint64> number = parseWhole64(text);
    // Example: "2147483648" fits in 64 bits but lies outside 32 bits, so the result is none.
    if (!number || *number < std::numeric_limits<qint32>::min() ||
        *number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*number);
}
