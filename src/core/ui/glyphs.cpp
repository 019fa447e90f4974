#include "core/ui/glyphs.h"

#include "core/ui/application_fonts.h"

#include <QHash>

namespace {

struct Key {
    char32_t codePoint;
    Glyphs::Style style;
    bool operator==(const Key&) const = default;
};
size_t qHash(const Key& key, size_t seed = 0) {
    return ::qHash(key.codePoint * 2 + int(key.style), seed);
}

// Glyphs asked for that Font Awesome Free does not draw, each with its closest free glyph.
const QHash<Key, Glyphs::FontAwesomeGlyph>& fontAwesomeSubstitutes() {
    static const QHash<Key, Glyphs::FontAwesomeGlyph> table{
        // U+E66C is drawn only by the paid sets and no free glyph resembles it: a plain solid circle
        // keeps the icon's place.
        {Key{0xe66c, Glyphs::Style::Solid}, {0xf111, Glyphs::Style::Solid}},
        {Key{0xe66c, Glyphs::Style::Regular}, {0xf111, Glyphs::Style::Solid}},
    };
    return table;
}

// Material icon names the font spells differently from the name asked for.
const QHash<QString, QString>& materialSubstitutes() {
    static const QHash<QString, QString> table{};
    return table;
}

} // namespace

QString Glyphs::materialFamily() const {
    return QString::fromLatin1(ApplicationFonts::materialIcons);
}

QString Glyphs::fontAwesomeFamily() const {
    return QString::fromLatin1(ApplicationFonts::fontAwesome);
}

QString Glyphs::material(const QString& name) {
    return materialSubstitutes().value(name, name);
}

Glyphs::FontAwesomeGlyph Glyphs::resolveFontAwesome(char32_t codePoint, Style style) {
    return fontAwesomeSubstitutes().value(Key{codePoint, style}, FontAwesomeGlyph{codePoint, style});
}

QString Glyphs::fontAwesome(int codePoint, bool solid) {
    const char32_t resolved =
        resolveFontAwesome(char32_t(codePoint), solid ? Style::Solid : Style::Regular).codePoint;
    return QString::fromUcs4(&resolved, 1);
}

int Glyphs::fontAwesomeWeight(int codePoint, bool solid) {
    return resolveFontAwesome(char32_t(codePoint), solid ? Style::Solid : Style::Regular).style ==
                   Style::Solid
               ? 900
               : 400;
}
