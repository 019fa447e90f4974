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
        // The paid-only create glyph of the home page: the free plus says the same.
        {Key{0xe59e, Glyphs::Style::Regular}, {0xf067, Glyphs::Style::Solid}},
        // industry-windows is paid-only: the free factory is the same building.
        {Key{0xf3b3, Glyphs::Style::Solid}, {0xf275, Glyphs::Style::Solid}},
        // pump is paid-only: the free water pump is the closest.
        {Key{0xe442, Glyphs::Style::Solid}, {0xe4b6, Glyphs::Style::Solid}},
        // HMI widget kinds and their states. The regular style is free only for a few glyphs; the
        // others fall back to their solid form, or to the nearest free picture where there is none.
        {Key{0xf626, Glyphs::Style::Regular}, {0xf625, Glyphs::Style::Solid}},   // a gauge, dial high
        {Key{0xe1bf, Glyphs::Style::Regular}, {0xf031, Glyphs::Style::Solid}},   // a text field: a letter
        {Key{0xe420, Glyphs::Style::Regular}, {0xf0eb, Glyphs::Style::Regular}}, // a lit lamp: a bulb
        {Key{0xf548, Glyphs::Style::Regular}, {0xf548, Glyphs::Style::Solid}},   // the vertical ruler
        {Key{0xe452, Glyphs::Style::Regular}, {0xe4f4, Glyphs::Style::Solid}},   // a tank: a filled glass
        {Key{0xe442, Glyphs::Style::Regular}, {0xf863, Glyphs::Style::Solid}},   // a pump: an impeller
        {Key{0xe142, Glyphs::Style::Regular}, {0xf252, Glyphs::Style::Regular}}, // waiting: an hourglass
        {Key{0xe32a, Glyphs::Style::Regular}, {0xf110, Glyphs::Style::Solid}},   // under way: a spinner
        {Key{0xe267, Glyphs::Style::Regular}, {0xf14a, Glyphs::Style::Regular}}, // done: a checked box
        {Key{0xf55a, Glyphs::Style::Regular}, {0xf55a, Glyphs::Style::Solid}},   // failed: delete-left
        {Key{0xe439, Glyphs::Style::Solid}, {0xe006, Glyphs::Style::Solid}}, // an open valve: a dripping tap
        {Key{0xf6a6, Glyphs::Style::Regular}, {0xe005, Glyphs::Style::Solid}}, // a shut valve: a dry tap
        {Key{0xf071, Glyphs::Style::Regular}, {0xf071, Glyphs::Style::Solid}}, // the warning triangle
        {Key{0xf011, Glyphs::Style::Regular}, {0xf011, Glyphs::Style::Solid}}, // power off
        {Key{0xe0b6, Glyphs::Style::Regular}, {0xf021, Glyphs::Style::Solid}}, // automatic: turning arrows
        {Key{0xf00c, Glyphs::Style::Regular}, {0xf00c, Glyphs::Style::Solid}}, // the check mark
        {Key{0xf625, Glyphs::Style::Regular}, {0xf625, Glyphs::Style::Solid}}, // the gauge
        // The HMI editor's controls.
        {Key{0xe59b, Glyphs::Style::Regular}, {0xf00d, Glyphs::Style::Solid}},   // cancel: the x mark
        {Key{0xe35c, Glyphs::Style::Regular}, {0xf0c7, Glyphs::Style::Regular}}, // save: the floppy disk
        {Key{0xe498, Glyphs::Style::Regular}, {0xf0fe, Glyphs::Style::Regular}}, // add widget: square plus
        {Key{0xf065, Glyphs::Style::Regular}, {0xf065, Glyphs::Style::Solid}},   // fit: the expand arrows
    };
    return table;
}

// Font Awesome names an HMI may store as its icon, to their code points.
const QHash<QString, char32_t>& fontAwesomeNames() {
    static const QHash<QString, char32_t> table{
        {QStringLiteral("tower-observation"), 0xe586},
        {QStringLiteral("industry-windows"), 0xf3b3},
        {QStringLiteral("industry"), 0xf275},
        {QStringLiteral("pump"), 0xe442},
        {QStringLiteral("gauge"), 0xf624},
        {QStringLiteral("water"), 0xf773},
        {QStringLiteral("flask"), 0xf0c3},
    };
    return table;
}

// Material icon names the font spells differently from the name asked for.
const QHash<QString, QString>& materialSubstitutes() {
    static const QHash<QString, QString> table{
        // The font predates the barred battery levels: four bars of six is about 60 percent.
        {QStringLiteral("battery_4_bar"), QStringLiteral("battery_60")},
    };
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

std::optional<Glyphs::FontAwesomeGlyph> Glyphs::fontAwesomeNamed(const QString& styleAndName) {
    const qsizetype space = styleAndName.indexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;
    const QStringView style = QStringView(styleAndName).left(space);
    std::optional<Style> asked;
    if (style == QLatin1String("solid"))
        asked = Style::Solid;
    else if (style == QLatin1String("regular"))
        asked = Style::Regular;
    const auto name = fontAwesomeNames().constFind(styleAndName.mid(space + 1));
    if (!asked || name == fontAwesomeNames().cend())
        return std::nullopt;
    return resolveFontAwesome(*name, *asked);
}

QStringList Glyphs::fontAwesomeNameList() {
    QStringList names = fontAwesomeNames().keys();
    names.sort();
    return names;
}

QString Glyphs::fontAwesomeByName(const QString& styleAndName) {
    const std::optional<FontAwesomeGlyph> glyph = fontAwesomeNamed(styleAndName);
    return glyph ? QString::fromUcs4(&glyph->codePoint, 1) : QString();
}

int Glyphs::fontAwesomeWeightByName(const QString& styleAndName) {
    const std::optional<FontAwesomeGlyph> glyph = fontAwesomeNamed(styleAndName);
    return glyph && glyph->style == Style::Regular ? 400 : 900;
}
