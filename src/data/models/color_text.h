#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

// The integer texts that colours travel as: a 32-bit ARGB value (bits 24-31 alpha, 16-23 red, 8-15
// green, 0-7 blue) written in some base. Readers keep the low 32 bits of whatever integer the text holds.
class ColorText {
public:
    enum class Digits {
        Decimal,     // decimal digits; a "0x" prefix switches to hexadecimal
        Hexadecimal, // hexadecimal digits of either case, no prefix
    };

    ColorText() = delete;

    // The colour of an integer text with an optional sign, or none when the text holds no such integer.
    static std::optional<QColor> parse(QStringView text, Digits digits);
    static std::optional<QColor> parse(std::string_view utf8, Digits digits);

    static QString decimal(const QColor& color);             // 4294940672
    static QString lowerHex(const QColor& color);            // ff4caf50, 0 for transparent black
    static QString upperHexEightDigits(const QColor& color); // FF2196F3
};
