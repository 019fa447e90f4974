/*
 * Checks that every Font Awesome name Glyphs knows resolves, with the "solid " prefix, to a code
 * point the bundled family draws at the matching weight. It also checks that the string and weight
 * handed to views agree with the resolved glyph. A fixed table pins the names used for HMI tabs to
 * exact code points. Unknown names, unknown styles and names without a style must give no glyph
 * and an empty string.
 */
#include "core/ui/application_fonts.h"
#include "core/ui/glyphs.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

namespace {

// The face the glyph is drawn with: the application's Font Awesome family at the resolved weight.
QFont faceFor(const Glyphs::FontAwesomeGlyph& glyph) {
    QFont font(QString::fromLatin1(ApplicationFonts::fontAwesome));
    // Solid is selected by Black weight and regular by Normal, matching the 900 and 400 that
    // fontAwesomeWeightByName is expected to report.
    font.setWeight(glyph.style == Glyphs::Style::Solid ? QFont::Black : QFont::Normal);
    font.setPixelSize(30);
    return font;
}

} // namespace

// HMI tab icons are named by style and glyph name; every name must end on a glyph the shipped fonts draw.
class TestGlyphNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QStringList families = ApplicationFonts::load();
        // Fails early if the family is missing, since every row would otherwise fail for that same
        // reason.
        QVERIFY(families.contains(QString::fromLatin1(ApplicationFonts::fontAwesome)));
    }

    void everyNameIsDrawn_data() {
        QTest::addColumn<QString>("styleAndName");
        const QStringList names = Glyphs::fontAwesomeNameList();
        QVERIFY(!names.isEmpty());
        // Every name is tested in the solid style only.
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << QStringLiteral("solid ") + name;
    }
    void everyNameIsDrawn() {
        QFETCH(QString, styleAndName);
        const std::optional<Glyphs::FontAwesomeGlyph> glyph = Glyphs::fontAwesomeNamed(styleAndName);
        QVERIFY(glyph);
        const QFont font = faceFor(*glyph);
        const QRawFont face = QRawFont::fromFont(font);
        // A different family would mean a fallback face, which would make the coverage checks
        // meaningless.
        QCOMPARE(face.familyName(), QString::fromLatin1(ApplicationFonts::fontAwesome));
        // Coverage is asked through both QFontMetrics and QRawFont; the failure message gives the
        // code point in hex.
        QVERIFY2(QFontMetrics(font).inFontUcs4(glyph->codePoint),
                 qPrintable(QString::number(uint(glyph->codePoint), 16)));
        QVERIFY(face.supportsCharacter(uint(glyph->codePoint)));
        // What the views are handed matches the glyph checked.
        QCOMPARE(Glyphs::fontAwesomeByName(styleAndName), QString::fromUcs4(&glyph->codePoint, 1));
        QCOMPARE(Glyphs::fontAwesomeWeightByName(styleAndName),
                 glyph->style == Glyphs::Style::Solid ? 900 : 400);
    }

    // The names HMIs are created or served with, and the glyph each is drawn with.
    void tabNamesResolve_data() {
        QTest::addColumn<QString>("styleAndName");
        QTest::addColumn<uint>("codePoint");
        QTest::newRow("solid tower-observation") << QStringLiteral("solid tower-observation") << 0xe586u;
        // industry-windows and industry expect the same code point, so two names may share one
        // glyph.
        QTest::newRow("solid industry-windows") << QStringLiteral("solid industry-windows") << 0xf275u;
        QTest::newRow("solid pump") << QStringLiteral("solid pump") << 0xe4b6u;
        QTest::newRow("solid gauge") << QStringLiteral("solid gauge") << 0xf624u;
        QTest::newRow("solid water") << QStringLiteral("solid water") << 0xf773u;
        QTest::newRow("solid flask") << QStringLiteral("solid flask") << 0xf0c3u;
        QTest::newRow("solid industry") << QStringLiteral("solid industry") << 0xf275u;
    }
    void tabNamesResolve() {
        QFETCH(QString, styleAndName);
        QFETCH(uint, codePoint);
        const std::optional<Glyphs::FontAwesomeGlyph> glyph = Glyphs::fontAwesomeNamed(styleAndName);
        QVERIFY(glyph);
        QCOMPARE(uint(glyph->codePoint), codePoint);
        QVERIFY(glyph->style == Glyphs::Style::Solid);
    }

    void unknownNamesGiveNoGlyph_data() {
        QTest::addColumn<QString>("styleAndName");
        QTest::newRow("no such name") << QStringLiteral("solid no-such-glyph");
        // A known glyph name with an unknown style word still resolves to nothing, because the
        // style must be one Glyphs knows.
        QTest::newRow("no such style") << QStringLiteral("light pump");
        QTest::newRow("no style") << QStringLiteral("pump");
    }
    void unknownNamesGiveNoGlyph() {
        QFETCH(QString, styleAndName);
        QVERIFY(!Glyphs::fontAwesomeNamed(styleAndName));
        QCOMPARE(Glyphs::fontAwesomeByName(styleAndName), QString());
    }
};

QTEST_MAIN(TestGlyphNames)
#include "test_glyph_names.moc"
