#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The one table from an icon name or code point to the glyph actually drawn. Material icons are drawn
// by ligature name; Font Awesome glyphs by code point in the regular (400) or solid (900) weight.
// Font Awesome Free lacks some glyphs: each missing one maps to the closest free glyph in glyphs.cpp.
class Glyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString materialFamily READ materialFamily CONSTANT)
    Q_PROPERTY(QString fontAwesomeFamily READ fontAwesomeFamily CONSTANT)
    Q_PROPERTY(int regularWeight READ regularWeight CONSTANT)
    Q_PROPERTY(int solidWeight READ solidWeight CONSTANT)

public:
    enum class Style { Regular, Solid };
    struct FontAwesomeGlyph {
        char32_t codePoint;
        Style style;
    };

    using QObject::QObject;

    QString materialFamily() const;
    QString fontAwesomeFamily() const;
    int regularWeight() const { return 400; }
    int solidWeight() const { return 900; }

    // The text to draw in the Material Icons family for an icon name.
    Q_INVOKABLE static QString material(const QString& name);
    // The text to draw in the Font Awesome family for a code point asked for in the given style.
    Q_INVOKABLE static QString fontAwesome(int codePoint, bool solid = false);
    // The weight to draw that glyph with (the style may change when a regular glyph is not free).
    Q_INVOKABLE static int fontAwesomeWeight(int codePoint, bool solid = false);

    static FontAwesomeGlyph resolveFontAwesome(char32_t codePoint, Style style);

    // A glyph named by its style and name, one space between ("solid pump"), as HMIs store their icon;
    // none for a style or name the table lacks. Substitutes apply as for code points.
    static std::optional<FontAwesomeGlyph> fontAwesomeNamed(const QString& styleAndName);
    // Every glyph name the table knows, without its style, sorted.
    static QStringList fontAwesomeNameList();
    // The text and weight to draw it with; an empty text for an unknown name.
    Q_INVOKABLE static QString fontAwesomeByName(const QString& styleAndName);
    Q_INVOKABLE static int fontAwesomeWeightByName(const QString& styleAndName);
};
