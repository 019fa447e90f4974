#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QProcess>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

namespace {

const QString tokenLoginPath = QStringLiteral("mobile/login/tokenLogin/5/7");
const QString wipeLine = QStringLiteral("UserRepository: no valid stored session, wiping it");

struct ClientRun {
    int exitCode = -1;
    QString log;
};

} // namespace

// Whole runs of the client, each its own process on the test's display (Xvfb in CI, where frames come as
// a user's do): however often the render loop ends a frame before the first one is handled, one start
// checks the session once.
class TestAppProcessStarts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { startAppTest(_legacy, _server); }
    void init() {
        _server.clearRoutes();
        _server.clearRequests();
        awaitTask(SecureStorageService::instance().deleteAll());
    }

    void eachStartWithAStoredSessionSignsInOnce() {
        SecureStorageService& storage = SecureStorageService::instance();
        awaitTask(storage.saveToken(QStringLiteral("kept-token")));
        awaitTask(storage.saveAccountId(5));
        awaitTask(storage.saveUserId(7));
        _server.setAnswer(
            "GET", tokenLoginPath,
            jsonAnswer(200,
                       R"({"id": 7, "accountId": 5, "userName": "operator", "token": "renewed-token"})"));
        for (int start = 1; start <= 3; ++start) {
            const ClientRun run = runClient(QStringLiteral("homePage"));
            QVERIFY2(run.exitCode == 0, qPrintable(run.log));
            QCOMPARE(countTokenLogins(), start);
            QVERIFY2(!run.log.contains(wipeLine), qPrintable(run.log));
        }
    }

    void aStartWithoutASessionWipesOnce() {
        const ClientRun run = runClient(QStringLiteral("signinScreen"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.log));
        QCOMPARE(run.log.count(wipeLine), 1);
        QVERIFY(_server.requests().isEmpty());
    }

private:
    // Starts the client, which leaves by itself once it has drawn the page the start lands on (item
    // landingItem), while the stand-in here answers.
    ClientRun runClient(const QString& landingItem) {
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRENVOX_DEFAULT_API_URL"), _server.apiBaseUrl().toString());
        environment.insert(QStringLiteral("BRENVOX_APPCONFIG_CONNECTION_STRING"), QString());
        environment.insert(QStringLiteral("BRENVOX_QUIT_AFTER_FIRST_FRAME"), landingItem);
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral(BRENVOX_CLIENT_PATH), {});
        ClientRun run;
        if (!client.waitForStarted(10000))
            return run;
        // The stand-in needs this event loop while the client runs.
        if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 60000)) {
            client.kill();
            client.waitForFinished();
        }
        run.log = QString::fromUtf8(client.readAll());
        run.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
        return run;
    }

    int countTokenLogins() const {
        int count = 0;
        for (const StandinRequest& request : _server.requests())
            count += request.path == tokenLoginPath ? 1 : 0;
        return count;
    }

    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_GUILESS_MAIN(TestAppProcessStarts)
#include "test_app_process_starts.moc"
