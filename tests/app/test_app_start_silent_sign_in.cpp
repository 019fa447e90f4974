#include "app/app_shell.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// A run with a stored session that the service still accepts: the session check starts once, however
// often the splash asks before its first frame, and the first view becomes the home page.
class TestAppStartSilentSignIn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        startAppTest(_legacy, _server);
        if (QTest::currentTestFailed())
            return;
        SecureStorageService& storage = SecureStorageService::instance();
        awaitTask(storage.saveToken(QStringLiteral("kept-token")));
        awaitTask(storage.saveAccountId(5));
        awaitTask(storage.saveUserId(7));
        _server.setAnswer(
            "GET", QStringLiteral("mobile/login/tokenLogin/5/7"),
            jsonAnswer(200,
                       R"({"id": 7, "accountId": 5, "userName": "operator", "token": "renewed-token"})"));
    }

    void theSessionCheckRunsOnceAndLeadsHome() {
        QQmlApplicationEngine engine;
        QQuickWindow* window = loadAppWindow(engine);
        QVERIFY(window);
        // Further builds of the splash before the first frame ends.
        AppShell::instance().scheduleAppStarted(window);
        AppShell::instance().scheduleAppStarted(nullptr);

        QTRY_COMPARE(AppShell::instance().authState(), AppShell::AuthAuthenticated);
        QTRY_VERIFY(window->findChild<QQuickItem*>(QStringLiteral("homePage")));
        QVERIFY(!window->findChild<QQuickItem*>(QStringLiteral("splash")));
        QCOMPARE(_server.requests().size(), 1);
        QCOMPARE(_server.requests().first().path, QStringLiteral("mobile/login/tokenLogin/5/7"));
        QCOMPARE(awaitTask(SecureStorageService::instance().getToken()), QStringLiteral("renewed-token"));
    }

private:
    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_MAIN(TestAppStartSilentSignIn)
#include "test_app_start_silent_sign_in.moc"
