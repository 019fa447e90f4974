/*
 * Checks that AppErrorPresentation derives the kind name, glyph, colour and contact-support flag
 * from which alternative an AppError holds, and that every such glyph is drawn by the bundled Font
 * Awesome face rather than a fallback. The data rows give each kind identical code, message and
 * userMessage, so only the kind varies between rows. Fonts are loaded once in initTestCase, before
 * any row asks a QRawFont about glyph coverage. A default-built presentation is checked to behave
 * as the unknown kind.
 */
#include "core/ui/app_error_presentation.h"
#include "core/ui/application_fonts.h"
#include "core/ui/glyphs.h"

#include <QFont>
#include <QRawFont>
#include <QtTest>

// Registering AppError as a metatype lets addColumn<AppError> and QFETCH carry it through the data
// table.
Q_DECLARE_METATYPE(AppError)

class TestAppErrorPresentation : public QObject {
    Q_OBJECT

private slots:
    // Fonts must be registered before any QRawFont is resolved, or the family comparison below
    // would see a fallback face.
    void initTestCase() { ApplicationFonts::load(); }

    void kindDecidesGlyphColourAndSupport_data() {
        QTest::addColumn<AppError>("error");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("contactSupport");

        // Generic lambda: it fills the shared fields on whichever error struct it is given and
        // returns that struct, so each row's AppError differs only by kind.
        const auto fields = [](auto kind) {
            kind.code = QStringLiteral("code");
            kind.message = QStringLiteral("message");
            kind.userMessage = QStringLiteral("Shown to the user.");
            return kind;
        };
        const QColor orange(QStringLiteral("#FF9800"));
        const QColor purple(QStringLiteral("#9C27B0"));
        const QColor red(QStringLiteral("#F44336"));
        QTest::newRow("network") << AppError(fields(NetworkError{})) << "NetworkError" << 0xf1eb << orange
                                 << false;
        QTest::newRow("auth") << AppError(fields(AuthError{})) << "AuthError" << 0xf023 << purple << false;
        // Only the server row expects contactSupport to be true; every other kind expects false.
        QTest::newRow("server") << AppError(fields(ServerError{})) << "ServerError" << 0xf233 << red << true;
        QTest::newRow("validation") << AppError(fields(ValidationError{})) << "ValidationError" << 0xf06a
                                    << red << false;
        QTest::newRow("unknown") << AppError(fields(UnknownError{})) << "UnknownError" << 0xf071 << red
                                 << false;
    }
    void kindDecidesGlyphColourAndSupport() {
        QFETCH(AppError, error);
        QFETCH(QString, kindName);
        QFETCH(int, glyph);
        QFETCH(QColor, colour);
        QFETCH(bool, contactSupport);

        const AppErrorPresentation presentation(error);
        QCOMPARE(presentation.kindName(), kindName);
        QCOMPARE(presentation.userMessage(), QStringLiteral("Shown to the user."));
        QCOMPARE(presentation.glyphCodePoint(), glyph);
        // Every kind is expected in the solid style, which is why the weight and string below are
        // looked up with solid set to true.
        QVERIFY(presentation.glyphSolid());
        QCOMPARE(presentation.color(), colour);
        QCOMPARE(presentation.showsContactSupport(), contactSupport);

        // The glyph must be one the free solid face draws itself, not a blank box.
        QFont font(QString::fromLatin1(ApplicationFonts::fontAwesome));
        // The weight comes from Glyphs for this code point in the solid style, so the raw font
        // resolves to the same face the views would draw with.
        font.setWeight(QFont::Weight(Glyphs::fontAwesomeWeight(glyph, true)));
        font.setPixelSize(64);
        const QRawFont face = QRawFont::fromFont(font);
        // A different family here means the font database fell back, and the coverage check below
        // would then test the wrong face.
        QCOMPARE(face.familyName(), QString::fromLatin1(ApplicationFonts::fontAwesome));
        // toUcs4().at(0) takes the first code point of the string Glyphs hands to views, so the
        // check covers what is actually drawn and not just the integer in the row.
        QVERIFY(face.supportsCharacter(Glyphs::fontAwesome(glyph, true).toUcs4().at(0)));
    }

    // What QML holds before a page has an error is the catch-all kind, not an empty record.
    void defaultIsAnUnknownError() {
        // Built with no AppError, as QML holds it before any error is set.
        const AppErrorPresentation presentation;
        QCOMPARE(presentation.kindName(), QStringLiteral("UnknownError"));
        QCOMPARE(presentation.glyphCodePoint(), 0xf071);
        QVERIFY(!presentation.showsContactSupport());
    }
};

QTEST_MAIN(TestAppErrorPresentation)
#include "test_app_error_presentation.moc"
