#include "services/app_config_client.h"
#include "services/app_config_service.h"
#include "services/app_settings.h"
#include "services/preferences_service.h"
#include "standin_server.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

namespace {

// Filled by the message handler and emptied in init(). Most tests compare the whole list, so any
// unexpected extra AppConfig line makes them fail.
QStringList capturedLines;
QtMessageHandler previousHandler = nullptr;

// Keeps only messages with the "AppConfig: " prefix but forwards every message to the handler
// installed before it, so normal test output still appears. previousHandler is set in initTestCase
// before this handler is installed.
void captureAppConfigLines(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("AppConfig: ")))
        capturedLines << message;
    previousHandler(type, context, message);
}

// Given to every settings() call as the configured default, so it is the URL expected whenever
// both the remote value and the cache are unusable.
const QString defaultUrl = QStringLiteral("https://default.example.com/api/");

// Base URLs and whether the https-or-loopback rule takes them.
struct TrustCase {
    const char* name;
    const char* url;
    bool accepted;
};

// Shared by the remote, cached and default rule tests, so all three paths are held to one table.
// Loopback means any 127.x address, localhost or ::1. A host that merely begins with "localhost"
// is refused, and so is a private address.
QList<TrustCase> trustCases() {
    return {
        {"https", "https://api.example.com/api/", true},
        {"http 127.0.0.1", "http://127.0.0.1:8080/api/", true},
        {"http 127.x", "http://127.4.5.6/api/", true},
        {"http localhost", "http://localhost:8080/api/", true},
        {"http ::1", "http://[::1]:8080/api/", true},
        {"http other host", "http://api.example.com/api/", false},
        {"http private address", "http://10.0.0.1/api/", false},
        {"http localhost look-alike", "http://localhost.example.com/api/", false},
        {"other scheme", "ftp://api.example.com/api/", false},
        {"no host", "https:///api/", false},
        {"garbage", "not a url", false},
    };
}
// The preference under which the service stores the last accepted remote URL. cachedUrl() gives
// nullopt when nothing was ever written there.
const QString cacheKey = QString::fromLatin1(AppConfigService::cacheKey);

std::optional<QString> cachedUrl() {
    return PreferencesService::getString(cacheKey);
}

// At most one field is filled: value on success, or failure with the exception text.
struct ReadOutcome {
    QString value;
    QString failure;
};

// QCoro::waitFor never returns when the awaited task throws, so failures are caught inside.
QCoro::Task<ReadOutcome> readValue(AppConfigClient& client, QString key, QString label = {}) {
    try {
        // Awaited into a local first: GCC 12 frees a co_await result inside a braced initialiser too early.
        QString value = co_await client.getValue(key, label);
        co_return ReadOutcome{value, QString()};
    } catch (const std::exception& error) {
        // The exception text becomes the failure field, so the client tests compare the client's
        // error wording directly.
        co_return ReadOutcome{QString(), QString::fromUtf8(error.what())};
    }
}

} // namespace

class TestAppConfigService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Preferences land in a throwaway home, never in the real one.
        QVERIFY(_home.isValid());
        qputenv("HOME", QFile::encodeName(_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(_home.path() + QStringLiteral("/config")));
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(PreferencesService::filePath().startsWith(_home.path()));

        QVERIFY(_server.listenOnLoopback() != 0);
        previousHandler = qInstallMessageHandler(captureAppConfigLines);
    }

    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void init() {
        QDir configFolder(QFileInfo(PreferencesService::filePath()).absolutePath());
        // A leftover blocker is a plain file, not a folder, so it is removed as a file before the
        // folder removal.
        QFile::remove(configFolder.path()); // a blocker file left by a test
        configFolder.removeRecursively();
        _server.clearRoutes();
        _server.clearRequests();
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), _server.apiBaseUrl().toString());
        capturedLines.clear();
    }

    void remoteUrlIsUsedWithTrailingSlashAndCached_data() {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with slash") << QStringLiteral("https://api.example.com/api/")
                                    << QStringLiteral("https://api.example.com/api/");
        QTest::newRow("without slash") << QStringLiteral("https://api.example.com/api")
                                       << QStringLiteral("https://api.example.com/api/");
    }
    // A stale cached URL is stored first, to show that the remote value wins and overwrites it. A
    // remote value without a trailing slash gains one, and the slashed form is both logged and
    // cached. Exactly one GET on /kv/ApiBaseUrl with api-version=1.0 must reach the store.
    void remoteUrlIsUsedWithTrailingSlashAndCached() {
        QFETCH(QString, remote);
        QFETCH(QString, expected);
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), remote);
        PreferencesService::setString(cacheKey, QStringLiteral("https://older.example.com/api/"));

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        QCOMPARE(capturedLines, QStringList{QStringLiteral("AppConfig: Using remote URL: ") + expected});
        QCOMPARE(AppConfigService::resolvedBaseUrl(), expected);
        QCOMPARE(cachedUrl(), expected);

        const QList<StandinRequest> log = _server.requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].method, QByteArray("GET"));
        QCOMPARE(log[0].path, QStringLiteral("/kv/ApiBaseUrl"));
        QCOMPARE(log[0].query.toString(), QStringLiteral("api-version=1.0"));
    }

    // The cached value has no trailing slash and comes back unchanged. The slash is added only on
    // the remote path.
    void emptyRemoteValueUsesCacheAsStored() {
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), QString());
        const QString stored = QStringLiteral("https://cached.example.com/api");
        PreferencesService::setString(cacheKey, stored);

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        QCOMPARE(capturedLines, QStringList{QStringLiteral("AppConfig: Using cached URL: ") + stored});
        QCOMPARE(AppConfigService::resolvedBaseUrl(), stored);
        QCOMPARE(cachedUrl(), stored);
    }

    // The default is used without being written to the cache.
    void emptyRemoteValueAndNoCacheUsesDefault() {
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), QString());

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        QCOMPARE(capturedLines, QStringList{QStringLiteral("AppConfig: Using default URL: ") + defaultUrl});
        QCOMPARE(AppConfigService::resolvedBaseUrl(), defaultUrl);
        QCOMPARE(cachedUrl(), std::nullopt);
    }

    void unreachableStoreFallsThrough_data() {
        QTest::addColumn<QString>("cached");
        QTest::newRow("nothing cached") << QString();
        QTest::newRow("cached") << QStringLiteral("https://cached.example.com/api/");
    }
    // A port that was bound and then closed refuses connections, so the fetch fails at the
    // transport level. The second log line and the result depend on whether the row stored a
    // cached URL. A failed fetch leaves the cache as it was.
    void unreachableStoreFallsThrough() {
        QFETCH(QString, cached);
        if (!cached.isEmpty())
            PreferencesService::setString(cacheKey, cached);
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        const QString connection =
            QStringLiteral("Endpoint=http://127.0.0.1:%1;Id=someone;Secret=c2VjcmV0").arg(closedPort);

        QCoro::waitFor(AppConfigService::initialize(settings(connection)));

        QCOMPARE(capturedLines.size(), 2);
        QVERIFY2(capturedLines[0].startsWith(QLatin1String("AppConfig: Remote fetch failed: cannot reach")),
                 qPrintable(capturedLines[0]));
        const QString used = cached.isEmpty() ? defaultUrl : cached;
        QCOMPARE(capturedLines[1], (cached.isEmpty() ? QStringLiteral("AppConfig: Using default URL: ")
                                                     : QStringLiteral("AppConfig: Using cached URL: ")) +
                                       used);
        QCOMPARE(AppConfigService::resolvedBaseUrl(), used);
        QCOMPARE(cachedUrl(), cached.isEmpty() ? std::nullopt : std::optional(cached));
    }

    void badConnectionStringFailsBeforeAnyRequest_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("failure");
        const QString endpoint = QStringLiteral("Endpoint=http://127.0.0.1:%1").arg(_server.port());
        QTest::newRow("no Secret") << endpoint + QStringLiteral(";Id=someone")
                                   << QStringLiteral("connection string lacks its Secret part");
        QTest::newRow("empty Secret") << endpoint + QStringLiteral(";Id=someone;Secret=")
                                      << QStringLiteral("connection string lacks its Secret part");
        QTest::newRow("no Id, no Endpoint")
            << QStringLiteral("Secret=c2VjcmV0")
            << QStringLiteral("connection string lacks its Endpoint, Id parts");
        QTest::newRow("empty") << QString()
                               << QStringLiteral("no configuration store connection string is set");
        QTest::newRow("secret not base64") << endpoint + QStringLiteral(";Id=someone;Secret=not*base64")
                                           << QStringLiteral("connection string Secret is not valid base64");
        QTest::newRow("plain http endpoint elsewhere")
            << QStringLiteral("Endpoint=http://config.example.com;Id=someone;Secret=c2VjcmV0")
            << QStringLiteral("connection string Endpoint is not an https URL or a loopback http URL: "
                              "http://config.example.com");
    }
    // Every row fails while the connection string is checked, before any request. When both
    // Endpoint and Id are missing, they are named together in one message.
    void badConnectionStringFailsBeforeAnyRequest() {
        QFETCH(QString, connection);
        QFETCH(QString, failure);

        QCoro::waitFor(AppConfigService::initialize(settings(connection)));

        QCOMPARE(capturedLines, (QStringList{QStringLiteral("AppConfig: Remote fetch failed: ") + failure,
                                             QStringLiteral("AppConfig: Using default URL: ") + defaultUrl}));
        QVERIFY(_server.requests().isEmpty());
    }

    void refusedOrBadAnswerFallsThrough_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failure");
        QTest::newRow("wrong secret") << QStringLiteral("wrong secret")
                                      << QStringLiteral("configuration store refused the request (HTTP 401)");
        QTest::newRow("no such key") << QStringLiteral("no key")
                                     << QStringLiteral("configuration store has no such key: ApiBaseUrl");
        QTest::newRow("server error")
            << QStringLiteral("500") << QStringLiteral("configuration store answered HTTP 500");
        QTest::newRow("not JSON") << QStringLiteral("{\"value\": ")
                                  << QStringLiteral("configuration store answer is not JSON: ");
        QTest::newRow("no value") << QStringLiteral("{\"key\":\"ApiBaseUrl\"}")
                                  << QStringLiteral("configuration store answer has no text \"value\"");
        QTest::newRow("value not text") << QStringLiteral("{\"value\":42}")
                                        << QStringLiteral("configuration store answer has no text \"value\"");
        QTest::newRow("dropped") << QStringLiteral("drop")
                                 << QStringLiteral("cannot reach the configuration store: ");
    }
    void refusedOrBadAnswerFallsThrough() {
        QFETCH(QString, fault);
        QFETCH(QString, failure);
        QString connection = _server.appConfigConnectionString();
        // The wrong-secret row keeps the first two sections (Endpoint and Id) and swaps in a
        // different base64 Secret. Any fault name not matched below is served as the literal
        // response body.
        if (fault == QLatin1String("wrong secret"))
            connection = connection.section(QLatin1Char(';'), 0, 1) + QStringLiteral(";Secret=d3Jvbmc=");
        else if (fault == QLatin1String("no key"))
            _server.removeAppConfigValue(QStringLiteral("ApiBaseUrl"));
        else if (fault == QLatin1String("500"))
            _server.setAnswer("GET", QStringLiteral("/kv/ApiBaseUrl"), {.status = 500});
        else if (fault == QLatin1String("drop"))
            _server.setAnswer("GET", QStringLiteral("/kv/ApiBaseUrl"), {.dropConnection = true});
        else
            _server.setAnswer("GET", QStringLiteral("/kv/ApiBaseUrl"), {.body = fault.toUtf8()});

        QCoro::waitFor(AppConfigService::initialize(settings(connection)));

        QCOMPARE(capturedLines.size(), 2);
        // startsWith because the not-JSON and dropped messages carry detail after the expected
        // prefix.
        QVERIFY2(capturedLines[0].startsWith(QStringLiteral("AppConfig: Remote fetch failed: ") + failure),
                 qPrintable(capturedLines[0]));
        QCOMPARE(capturedLines[1], QStringLiteral("AppConfig: Using default URL: ") + defaultUrl);
        // At least one request must have reached the store, which shows that each failure came
        // from its answer.
        QVERIFY(!_server.requests().isEmpty());
        QCOMPARE(cachedUrl(), std::nullopt);
    }

    void remoteTrustRule_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        for (const TrustCase& trust : trustCases())
            QTest::newRow(trust.name) << QString::fromLatin1(trust.url) << trust.accepted;
    }
    // Every accepted table entry already ends in '/', so the remote value is logged and cached
    // exactly as given. A refused value is reported as a fetch failure, and nothing is cached.
    void remoteTrustRule() {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), url);

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        if (accepted) {
            QCOMPARE(capturedLines, QStringList{QStringLiteral("AppConfig: Using remote URL: ") + url});
            QCOMPARE(cachedUrl(), url);
        } else {
            QCOMPARE(capturedLines,
                     (QStringList{
                         QStringLiteral("AppConfig: Remote fetch failed: remote URL is not an https URL or a "
                                        "loopback http URL: ") +
                             url,
                         QStringLiteral("AppConfig: Using default URL: ") + defaultUrl}));
            QCOMPARE(AppConfigService::resolvedBaseUrl(), defaultUrl);
            QCOMPARE(cachedUrl(), std::nullopt);
        }
    }

    void cachedTrustRule_data() { remoteTrustRule_data(); }
    // A refused cached value is reported as a cache read failure. The entry stays in the
    // preferences in both outcomes, as the final check shows.
    void cachedTrustRule() {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), QString());
        PreferencesService::setString(cacheKey, url);

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        if (accepted) {
            QCOMPARE(capturedLines, QStringList{QStringLiteral("AppConfig: Using cached URL: ") + url});
            QCOMPARE(AppConfigService::resolvedBaseUrl(), url);
        } else {
            QCOMPARE(capturedLines,
                     (QStringList{
                         QStringLiteral("AppConfig: Cache read failed: cached URL is not an https URL or a "
                                        "loopback http URL: ") +
                             url,
                         QStringLiteral("AppConfig: Using default URL: ") + defaultUrl}));
            QCOMPARE(AppConfigService::resolvedBaseUrl(), defaultUrl);
        }
        QCOMPARE(cachedUrl(), url);
    }

    // The default URL, from the environment or the INI file, is held to the remote and cached URLs' rule.
    void defaultTrustRule_data() {
        // The table rows supply the default through the environment. One extra row adds user info,
        // a port, a path and a query. Rows whose names begin "http " are repeated with the value
        // read from an INI file instead.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("fromIniFile");
        for (const TrustCase& trust : trustCases())
            QTest::newRow(trust.name) << QString::fromLatin1(trust.url) << trust.accepted << false;
        QTest::newRow("http other host, path and query")
            << QStringLiteral("http://user:pw@api.example.com:8080/api/v2/?token=secret") << false << false;
        for (const TrustCase& trust : trustCases()) {
            if (QByteArrayView(trust.name).startsWith("http "))
                QTest::addRow("ini %s", trust.name)
                    << QString::fromLatin1(trust.url) << trust.accepted << true;
        }
    }
    void defaultTrustRule() {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QFETCH(bool, fromIniFile);
        // The built-in default is the last fallback, so it must itself pass the rule.
        const QString builtIn = AppSettings::builtInValue(QString::fromLatin1(AppSettings::defaultApiUrlKey));
        QVERIFY(AppConfigClient::isTrustedUrl(QUrl(builtIn)));
        const QString iniFile = _home.filePath(QStringLiteral("default.ini"));
        QFile ini(iniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An environment row truncates the INI file to empty, so only the environment supplies the
        // default.
        ini.write(fromIniFile ? "default_api_url = " + url.toUtf8() + "\n" : QByteArray());
        ini.close();
        QProcessEnvironment environment;
        if (!fromIniFile)
            environment.insert(AppSettings::environmentName(AppSettings::defaultApiUrlKey), url);
        const AppSettings configured(iniFile, environment);
        // Confirms that AppSettings passed the value through unchanged, so any refusal comes from
        // the service.
        QCOMPARE(configured.defaultApiUrl(), url);

        // These settings give no connection string, so the remote fetch always fails first. An
        // accepted default then gives two lines; a refused one adds a refusal line between them.
        QCoro::waitFor(AppConfigService::initialize(configured));

        const QString used = accepted ? url : builtIn;
        QCOMPARE(AppConfigService::resolvedBaseUrl(), used);
        QCOMPARE(capturedLines.size(), accepted ? 2 : 3);
        QVERIFY2(capturedLines[0].startsWith(QStringLiteral("AppConfig: Remote fetch failed: ")),
                 qPrintable(capturedLines[0]));
        QCOMPARE(capturedLines.last(), QStringLiteral("AppConfig: Using default URL: ") + used);
        if (!accepted) {
            // The refusal line names only the scheme and host. The next checks confirm that the
            // extra row's query and user info never reach the log.
            const QUrl refused(url, QUrl::StrictMode);
            QCOMPARE(
                capturedLines[1],
                QStringLiteral("AppConfig: Default URL refused (scheme \"%1\", host \"%2\"): not an https "
                               "URL or a loopback http URL, using the built-in default")
                    .arg(refused.scheme(), refused.host()));
        }
        QVERIFY(!capturedLines.join(QLatin1Char('\n')).contains(QLatin1String("secret")));
        QVERIFY(!capturedLines.join(QLatin1Char('\n')).contains(QLatin1String("pw@")));
        QCOMPARE(cachedUrl(), std::nullopt);
    }

    // Only the cache write fails, and the remote URL is still used. The failure is logged before
    // the "Using remote URL" line.
    void cacheWriteFailureStillUsesRemoteUrl() {
        // A file where the preferences folder should be makes every write fail.
        QFile blocker(QFileInfo(PreferencesService::filePath()).absolutePath());
        // The parent folder must exist before the blocker file can be created in it.
        QVERIFY(QDir().mkpath(QFileInfo(blocker.fileName()).absolutePath()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString remote = _server.apiBaseUrl().toString();

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        QCOMPARE(capturedLines.size(), 2);
        QVERIFY2(capturedLines[0].startsWith(
                     QLatin1String("AppConfig: Cache write failed: cannot write preferences")),
                 qPrintable(capturedLines[0]));
        QCOMPARE(capturedLines[1], QStringLiteral("AppConfig: Using remote URL: ") + remote);
        QCOMPARE(AppConfigService::resolvedBaseUrl(), remote);
    }

    // The empty remote value forces a cache read. Reading the folder fails, so the default is
    // used.
    void cacheReadFailureFallsToDefault() {
        // A folder in place of the preferences file cannot be read.
        QVERIFY(QDir().mkpath(PreferencesService::filePath()));
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), QString());

        QCoro::waitFor(AppConfigService::initialize(settings(_server.appConfigConnectionString())));

        QCOMPARE(capturedLines.size(), 2);
        QVERIFY2(capturedLines[0].startsWith(
                     QLatin1String("AppConfig: Cache read failed: cannot read preferences")),
                 qPrintable(capturedLines[0]));
        QCOMPARE(capturedLines[1], QStringLiteral("AppConfig: Using default URL: ") + defaultUrl);
    }

    // The client on its own: what it sends and how it reads the store.
    void clientSignsKeyAndLabel() {
        // The key holds a space, a slash and an ampersand, and the label holds an ampersand. The
        // path comparison shows the key arrives intact. Reading the label fully decoded shows that
        // its '&' was encoded rather than splitting the query.
        const QString key = QStringLiteral("Feature flags/Colour & size");
        _server.setAppConfigValue(key, QStringLiteral("on"));
        AppConfigClient client(_server.appConfigConnectionString());

        const ReadOutcome outcome = QCoro::waitFor(readValue(client, key, QStringLiteral("prod & test")));
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(outcome.value, QStringLiteral("on"));

        const QList<StandinRequest> log = _server.requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].path, QStringLiteral("/kv/") + key);
        QCOMPARE(log[0].query.queryItemValue(QStringLiteral("label"), QUrl::FullyDecoded),
                 QStringLiteral("prod & test"));
        QCOMPARE(log[0].query.queryItemValue(QStringLiteral("api-version")), QStringLiteral("1.0"));
        // The host header must carry the port as well as the address.
        QCOMPARE(log[0].header("host"), QByteArray("127.0.0.1:") + QByteArray::number(_server.port()));
        // The body-hash header is compared with a constant, which holds because this GET sends no
        // body.
        QCOMPARE(log[0].header("x-ms-content-sha256"),
                 QByteArray("47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="));
        // The date header must be in RFC 1123 form in GMT. The pattern is static, so it is
        // compiled once.
        static const QRegularExpression rfc1123(QStringLiteral(
            "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
            "\\d{4} \\d\\d:\\d\\d:\\d\\d GMT$"));
        QVERIFY2(rfc1123.match(QString::fromLatin1(log[0].header("x-ms-date"))).hasMatch(),
                 log[0].header("x-ms-date").constData());
    }

    // The server holds its answer for 5000 ms against a 100 ms timeout. The failure text quotes
    // the timeout in milliseconds.
    void clientGivesUpAfterItsTransferTimeout() {
        _server.setAnswer("GET", QStringLiteral("/kv/ApiBaseUrl"),
                          {.body = "{\"value\":\"x\"}", .delayMs = 5000});
        AppConfigClient client(_server.appConfigConnectionString());
        client.setTransferTimeout(std::chrono::milliseconds(100));
        QCOMPARE(client.transferTimeout(), std::chrono::milliseconds(100));
        const ReadOutcome outcome = QCoro::waitFor(readValue(client, QStringLiteral("ApiBaseUrl")));
        QCOMPARE(outcome.failure, QStringLiteral("configuration store did not answer within 100 ms"));
    }

private:
    // Builds settings from the environment alone. The INI path is never created, so only the
    // connection string and defaultUrl given here are set.
    AppSettings settings(const QString& connectionString) const {
        QProcessEnvironment environment;
        environment.insert(AppSettings::environmentName(AppSettings::appConfigConnectionStringKey),
                           connectionString);
        environment.insert(AppSettings::environmentName(AppSettings::defaultApiUrlKey), defaultUrl);
        return AppSettings(_home.filePath(QStringLiteral("absent.ini")), environment);
    }

    // Lives for the whole test case, because HOME and the preferences point into it.
    QTemporaryDir _home;
    // Started in initTestCase and reset in init before every test.
    StandinServer _server;
};

QTEST_GUILESS_MAIN(TestAppConfigService)
#include "test_app_config_service.moc"
