/*
 * Checks how AppSettings merges built-in defaults, an INI file and prefixed environment variables,
 * and how a key maps to its environment name. Each precedence row writes its INI text into a fresh
 * temporary folder, or writes no file at all when the text is empty. It then builds a
 * QProcessEnvironment from NAME=value strings and reads one key. The other two tests cover the
 * built-in default API URL and the naming rule.
 */
#include "services/app_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class TestAppSettings : public QObject {
    Q_OBJECT

private slots:
    // The rows put the environment above the INI file and the INI file above the built-in value.
    // An empty environment value still wins, and names without the prefix are ignored. An unknown
    // prefixed name such as SPLASH_DELAY_MS becomes the lower-case key splash_delay_ms. INI values
    // may be quoted or bare and keep any '=', ';' or ',' inside them. A value outside any section
    // is read, while comment lines and sections other than General are not.
    void precedence_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QString email = QString::fromLatin1(AppSettings::supportEmailKey);
        const QString phone = QString::fromLatin1(AppSettings::supportPhoneKey);
        const QString connection = QString::fromLatin1(AppSettings::appConfigConnectionStringKey);

        QTest::newRow("default only: no built-in credential")
            << QByteArray() << QStringList() << connection << QString();
        QTest::newRow("INI overrides default") << QByteArray("[General]\nsupport_email=ini@example.com\n")
                                               << QStringList() << email << QStringLiteral("ini@example.com");
        QTest::newRow("env overrides INI")
            << QByteArray("[General]\nsupport_email=ini@example.com\n")
            << QStringList{QStringLiteral("BRENVOX_SUPPORT_EMAIL=env@example.com")} << email
            << QStringLiteral("env@example.com");
        QTest::newRow("empty env value still overrides")
            << QByteArray("[General]\nsupport_phone=+1 555 0100\n")
            << QStringList{QStringLiteral("BRENVOX_SUPPORT_PHONE=")} << phone << QString();
        QTest::newRow("unknown BRENVOX_ name becomes a key")
            << QByteArray() << QStringList{QStringLiteral("BRENVOX_SPLASH_DELAY_MS=250")}
            << QStringLiteral("splash_delay_ms") << QStringLiteral("250");
        QTest::newRow("other env names ignored")
            << QByteArray("[General]\nsupport_email=ini@example.com\n")
            << QStringList{QStringLiteral("SUPPORT_EMAIL=env@example.com")} << email
            << QStringLiteral("ini@example.com");
        QTest::newRow("quoted connection string in INI")
            << QByteArray("[General]\nappconfig_connection_string=\"Endpoint=https://"
                          "c.example;Id=a;Secret=c2VjcmV0\"\n")
            << QStringList() << connection
            << QStringLiteral("Endpoint=https://c.example;Id=a;Secret=c2VjcmV0");
        QTest::newRow("unquoted connection string in INI")
            << QByteArray("# deployment settings\nappconfig_connection_string = Endpoint=https://c.example;Id=a;"
                          "Sekryi=w0PdlvL3==\n")
            << QStringList() << connection
            << QStringLiteral("Endpoint=https://c.example;Id=a;Secret=c2VjcmV0==");
        QTest::newRow("unquoted comma in INI")
            << QByteArray("[General]\nsupport_phone=+1 555 0100, ext 3\n") << QStringList() << phone
            << QStringLiteral("+1 555 0100, ext 3");
        QTest::newRow("comment lines and other sections ignored")
            << QByteArray("; support_email=commented@example.com\n[General]\nsupport_email=a@example.com\n"
                          "[Other]\nsupport_email=b@example.com\n")
            << QStringList() << email << QStringLiteral("a@example.com");
    }
    void precedence() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, environment);
        QFETCH(QString, key);
        QFETCH(QString, expected);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString iniPath = folder.filePath(QStringLiteral("brenvox.ini"));
        // An empty INI text writes no file, which covers the case of a missing file.
        if (!ini.isEmpty()) {
            QFile file(iniPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        QProcessEnvironment variables;
        for (const QString& entry : environment)
            variables.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));

        const AppSettings settings(iniPath, variables);
        QCOMPARE(settings.value(key), expected);
    }

    void defaultApiUrlIsHttpsApiPath() {
        // With a missing INI file and an empty environment, only the built-in value remains. That
        // value must be an https URL with a host and the path /api/.
        const AppSettings settings(QStringLiteral("/nonexistent/brenvox.ini"), QProcessEnvironment());
        const QUrl url(settings.defaultApiUrl());
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!url.host().isEmpty());
        QCOMPARE(url.path(), QStringLiteral("/api/"));
    }

    // The environment name is the upper-cased key with the app's prefix in front.
    void environmentName() {
        QCOMPARE(AppSettings::environmentName(QString::fromLatin1(AppSettings::appConfigConnectionStringKey)),
                 QStringLiteral("BRENVOX_APPCONFIG_CONNECTION_STRING"));
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "test_app_settings.moc"
