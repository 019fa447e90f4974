#include "core/ui/application_fonts.h"
#include "core/ui/glyphs.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

class TestApplicationFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { _families = ApplicationFonts::load(); }

    void familiesAreRegistered_data() {
        QTest::addColumn<QString>("family");
        for (const char* family :
             {ApplicationFonts::montserrat, ApplicationFonts::overpass, ApplicationFonts::varelaRound,
              ApplicationFonts::roboto, ApplicationFonts::lato, ApplicationFonts::materialIcons,
              ApplicationFonts::fontAwesome})
            QTest::newRow(family) << QString::fromLatin1(family);
    }
    void familiesAreRegistered() {
        QFETCH(QString, family);
        QVERIFY2(_families.contains(family), qPrintable(_families.join(", ")));
    }

    // The family most text is drawn in must carry its regular and bold faces, not only odd weights.
    void montserratHasRegularAndBold() {
        const QStringList styles = QFontDatabase::styles(QString::fromLatin1(ApplicationFonts::montserrat));
        for (const char* style : {"Regular", "Bold", "Italic"})
            QVERIFY2(styles.contains(QString::fromLatin1(style)), qPrintable(styles.join(", ")));
        // The face picked for plain text must draw basic Latin itself, not fall back to another family.
        QFont font(QString::fromLatin1(ApplicationFonts::montserrat));
        font.setPixelSize(24);
        const QRawFont face = QRawFont::fromFont(font);
        QCOMPARE(face.familyName(), QString::fromLatin1(ApplicationFonts::montserrat));
        for (const QChar letter : QStringLiteral("Initializg."))
            QVERIFY2(face.supportsCharacter(letter), qPrintable(QString(letter)));
    }

    // Solid and Regular share one family and are told apart by weight.
    void fontAwesomeStylesAreChosenByWeight() {
        const QString family = QString::fromLatin1(ApplicationFonts::fontAwesome);
        QVERIFY(QFontDatabase::styles(family).size() >= 2);
        QFont solid(family);
        solid.setWeight(QFont::Black);
        QFont regular(family);
        regular.setWeight(QFont::Normal);
        // U+F007 (user) exists in both; U+F0E7 (bolt) only in Solid in the free set.
        const QString bolt = Glyphs::fontAwesome(0xf0e7, true);
        QVERIFY(QRawFont::fromFont(solid).supportsCharacter(bolt.at(0)));
        QCOMPARE(Glyphs::fontAwesomeWeight(0xf0e7, true), 900);
        QVERIFY(QRawFont::fromFont(regular).supportsCharacter(Glyphs::fontAwesome(0xf007).at(0)));
    }

    // Material icons are drawn by ligature: the icon name shapes to one glyph.
    void materialIconNameShapesToOneGlyph() {
        QFont font(QString::fromLatin1(ApplicationFonts::materialIcons));
        font.setPixelSize(24);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(Glyphs::material(QStringLiteral("phone")));
        QVERIFY2(width > 0 && width <= 26, qPrintable(QString::number(width)));
    }

    // A face the system also has under the same family and style is drawn from the bundled file.
    void bundledFacesAreTheOnesDrawn_data() {
        QTest::addColumn<QString>("file");
        const QDir directory(ApplicationFonts::fontDirectory());
        for (const QString& file : directory.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QTest::newRow(qPrintable(file)) << directory.filePath(file);
    }
    void bundledFacesAreTheOnesDrawn() {
        QFETCH(QString, file);
        const QRawFont bundled(file, 24);
        QVERIFY(bundled.isValid());
        // The weight and slant the face declares (its OS/2 table), as the font database registers it.
        const QByteArray os2 = bundled.fontTable("OS/2");
        QVERIFY(os2.size() >= 64);
        const int weightClass = (quint8(os2.at(4)) << 8) | quint8(os2.at(5));
        const bool italic = quint8(os2.at(63)) & 1;
        QFont font(bundled.familyName());
        font.setPixelSize(24);
        font.setWeight(QFont::Weight(weightClass));
        font.setItalic(italic);
        const QRawFont drawn = QRawFont::fromFont(font);
        QCOMPARE(drawn.familyName(), bundled.familyName());
        QCOMPARE(drawn.fontTable("head"), bundled.fontTable("head"));
    }

private:
    QStringList _families;
};

QTEST_MAIN(TestApplicationFonts)
#include "test_application_fonts.moc"
