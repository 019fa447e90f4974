#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>

// The Material primary swatches a colour is picked from, each with its shades 50 to 900. A colour
// belongs to the first swatch that holds it as one of those shades.
class ColorSwatchPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList primaries READ primaries CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    static constexpr int shadeCount = 10;  // 50, 100, 200, ..., 900
    static constexpr int primaryShade = 5; // the position of shade 500
    struct Swatch {
        const char* name;
        std::array<QRgb, shadeCount> shades;
    };

    using QObject::QObject;

    static const std::array<Swatch, 19>& swatches();
    // The swatch holding the colour (alpha included) as a shade, or -1.
    static int swatchOf(const QColor& color);
    // Shade 500 of the swatch; Material blue for an index out of range.
    static QColor primary(int swatch);

    // Shade 500 of every swatch, in order.
    QVariantList primaries() const;
    QStringList names() const;
    Q_INVOKABLE static int swatchIndexOf(const QColor& color) { return swatchOf(color); }
    // Black on light swatches, white on dark ones, so the check mark stays readable.
    Q_INVOKABLE static QColor checkMarkColor(const QColor& background);
};
