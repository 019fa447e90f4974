/*
 * Parses a decimal whole number from either a UTF-16 view or a byte view with one template,
 * reading each position as a UTF-16 code so both inputs share the same checks.
 */
#include "data/models/whole_number_text.h"

#include <limits>
#include <type_traits>

namespace {

// Blanks around, one optional sign, decimal digits, within 64 bits.
template <class Text> std::optional<qint64> parseWholeNumber(const Text& text) {
    const auto code = [&](qsizetype index) -> char16_t {
        if constexpr (std::is_same_v<Text, QStringView>)
            return text[index].unicode();
        else
            return char16_t(static_cast<unsigned char>(text[size_t(index)]));
    };
    // Only space, tab, newline and carriage return are trimmed; any other whitespace makes the
    // text fail.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype begin = 0, end = qsizetype(text.size());
    while (begin < end && blank(code(begin)))
        ++begin;
    while (end > begin && blank(code(end - 1)))
        --end;
    bool negative = false;
    if (begin < end && (code(begin) == u'+' || code(begin) == u'-')) {
        negative = code(begin) == u'-';
        ++begin;
    }
    // An empty text, an all-blank text or a lone sign gives none.
    if (begin == end)
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches one further.
    qint64 number = 0;
    for (qsizetype index = begin; index < end; ++index) {
        const char16_t c = code(index);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Keeps number * 10 - digit from going below the minimum. For 9223372036854775808, the
        // last step tests -922337203685477580 against (min + 8) / 10, which is equal, so it passes
        // and lands exactly on the minimum.
        if (number < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        number = number * 10 - digit;
    }
    if (!negative) {
        // Without a minus sign the minimum cannot be negated, so 9223372036854775808 gives none
        // while -9223372036854775808 is kept.
        if (number == std::numeric_limits<qint64>::min())
            return std::nullopt;
        number = -number;
    }
    return number;
}

} // namespace

std::optional<qint64> wholeNumberInText(QStringView text) {
    return parseWholeNumber(text);
}

std::optional<qint64> wholeNumberInText(std::string_view text) {
    return parseWholeNumber(text);
}
