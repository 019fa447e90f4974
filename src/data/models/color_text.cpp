#include "data/models/color_text.h"

#include <string_view>

namespace {

int digitValue(char16_t code) {
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'z')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'Z')
        return code - u'A' + 10;
    return 99;
}

char16_t codeOf(char unit) {
    return static_cast<unsigned char>(unit);
}
char16_t codeOf(char16_t unit) {
    return unit;
}

bool isBlank(char16_t code) {
    return code == u' ' || (code >= u'\t' && code <= u'\r');
}

// Either kind of text, as a range of code units.
template <class Text> std::optional<QColor> parseText(Text text, ColorText::Digits digits) {
    while (!text.empty() && isBlank(codeOf(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(codeOf(text.back())))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    quint64 base = digits == ColorText::Digits::Decimal ? 10 : 16;
    if (digits == ColorText::Digits::Decimal && text.size() >= 2 && text[0] == '0' &&
        (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // Up to 64 bits of magnitude, as the service's integers hold; only the low 32 make the colour.
    quint64 magnitude = 0;
    for (const auto character : text) {
        const quint64 digit = quint64(digitValue(codeOf(character)));
        // Checked without a division per digit: the answers carry a colour in most of their objects.
        if (digit >= base || __builtin_mul_overflow(magnitude, base, &magnitude) ||
            __builtin_add_overflow(magnitude, digit, &magnitude))
            return std::nullopt;
    }
    const auto argb = QRgb((negative ? ~magnitude + 1 : magnitude) & 0xFFFFFFFFu);
    // The same colour as QColor::fromRgba, made inline.
    return QColor(qRed(argb), qGreen(argb), qBlue(argb), qAlpha(argb));
}

} // namespace

std::optional<QColor> ColorText::parse(QStringView text, Digits digits) {
    return parseText(std::u16string_view(text.utf16(), size_t(text.size())), digits);
}

std::optional<QColor> ColorText::parse(std::string_view utf8, Digits digits) {
    return parseText(utf8, digits);
}

QString ColorText::decimal(const QColor& color) {
    return QString::number(color.rgba());
}

QString ColorText::lowerHex(const QColor& color) {
    return QString::number(color.rgba(), 16);
}

QString ColorText::upperHexEightDigits(const QColor& color) {
    return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}
