/*
 * Tests ColorSwatchPalette, the table of named swatches and their shades. names() must list the
 * swatches in picker order. swatchOf must return a colour's swatch index for any of that swatch's
 * shades, and -1 for anything else, including alpha changes and invalid colours. primary must
 * return a swatch's shade 500, with one fallback colour for out-of-range indices.
 */
#include "core/ui/color_swatch_palette.h"

#include <QtTest>

// Which swatch carries the check mark for a colour, and what a tap on a swatch gives.
class TestColorSwatchPalette : public QObject {
    Q_OBJECT

private slots:
    void swatchesInPickerOrder();
    void everyShadeChecksItsSwatch_data();
    void everyShadeChecksItsSwatch();
    void colourOfNoSwatch_data();
    void colourOfNoSwatch();
    void primaryIsShade500();
};

void TestColorSwatchPalette::swatchesInPickerOrder() {
    ColorSwatchPalette palette;
    QCOMPARE(palette.names(),
             (QStringList{"red", "pink", "purple", "deep purple", "indigo", "blue", "light blue", "cyan",
                          "teal", "green", "light green", "lime", "yellow", "amber", "orange", "deep orange",
                          "brown", "grey", "blue grey"}));
}

void TestColorSwatchPalette::everyShadeChecksItsSwatch_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("swatch");
    const auto& swatches = ColorSwatchPalette::swatches();
    // These are only row labels, indexed by shade, so the list must keep the order and length of
    // each swatch's shades array.
    const char* shadeNames[] = {"50", "100", "200", "300", "400", "500", "600", "700", "800", "900"};
    for (int swatch = 0; swatch < int(swatches.size()); ++swatch) {
        for (int shade = 0; shade < ColorSwatchPalette::shadeCount; ++shade) {
            // One row per shade of every swatch, built from the table itself, so each shade must
            // map back to the swatch it sits in; two swatches sharing a shade value would fail
            // here.
            QTest::addRow("%s %s", swatches[swatch].name, shadeNames[shade])
                << QColor::fromRgba(swatches[swatch].shades[shade]) << swatch;
        }
    }
    // Spot checks against the published palette, so a table shifted as a whole is caught too.
    QTest::newRow("blue 500 as the service writes it") << QColor::fromRgba(0xFF2196F3) << 5;
    // Expected indices are positions in names() above: 9 is green, 14 orange, 0 red, 18 blue grey
    // and 17 grey.
    QTest::newRow("green 700") << QColor::fromRgba(0xFF388E3C) << 9;
    QTest::newRow("orange 500") << QColor::fromRgba(0xFFFF9800) << 14;
    QTest::newRow("red 500") << QColor::fromRgba(0xFFF44336) << 0;
    QTest::newRow("blue grey 900") << QColor::fromRgba(0xFF263238) << 18;
    QTest::newRow("grey 50") << QColor::fromRgba(0xFFFAFAFA) << 17;
}

void TestColorSwatchPalette::everyShadeChecksItsSwatch() {
    QFETCH(QColor, color);
    QFETCH(int, swatch);
    QCOMPARE(ColorSwatchPalette::swatchOf(color), swatch);
}

void TestColorSwatchPalette::colourOfNoSwatch_data() {
    QTest::addColumn<QColor>("color");
    QTest::newRow("a colour of no palette") << QColor::fromRgba(0xFF123456);
    // Alpha counts: the same RGB at half opacity matches no swatch.
    QTest::newRow("blue 500 half transparent") << QColor::fromRgba(0x802196F3);
    QTest::newRow("an accent shade") << QColor::fromRgba(0xFF448AFF);
    // A default QColor is invalid and must also give -1.
    QTest::newRow("no colour") << QColor();
}

void TestColorSwatchPalette::colourOfNoSwatch() {
    QFETCH(QColor, color);
    QCOMPARE(ColorSwatchPalette::swatchOf(color), -1);
}

void TestColorSwatchPalette::primaryIsShade500() {
    QCOMPARE(ColorSwatchPalette::primary(0), QColor::fromRgba(0xFFF44336));
    QCOMPARE(ColorSwatchPalette::primary(5), QColor::fromRgba(0xFF2196F3));
    QCOMPARE(ColorSwatchPalette::primary(18), QColor::fromRgba(0xFF607D8B));
    // Index 19 is one past the last swatch and -1 is below the first; both must give the same
    // colour as index 5, the blue swatch's shade 500.
    QCOMPARE(ColorSwatchPalette::primary(19), QColor::fromRgba(0xFF2196F3));
    QCOMPARE(ColorSwatchPalette::primary(-1), QColor::fromRgba(0xFF2196F3));
}

// No GUI application is needed, because only colour values are compared.
QTEST_GUILESS_MAIN(TestColorSwatchPalette)
#include "test_color_swatch_palette.moc"
