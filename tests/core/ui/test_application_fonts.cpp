#include "core/ui/application_fonts.h"
#include "core/ui/glyphs.h"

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

private:
    QStringList _families;
};

QTEST_MAIN(TestApplicationFonts)
#include "test_application_fonts.moc"
