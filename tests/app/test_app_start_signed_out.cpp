#include "app/app_start.h"
#include "data/api/brenvox_api_client.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/await_task.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// A run without a stored session: the splash, then the sign-in screen through the whole-stack
// replacement to "/login", and no request to the service.
class TestAppStartSignedOut : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        if (!qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS"))
            QFAIL("Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
        QVERIFY(_legacy.isValid());
        StorageService::setDirectoryForTests(_legacy.path());
        QVERIFY(_server.listenOnLoopback() != 0);
        BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
        awaitTask(SecureStorageService::instance().deleteAll());
    }

    void theSignInScreenReplacesTheSplash() {
        QQmlApplicationEngine engine;
        prepareApplication(engine);
        loadApplicationView(engine);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window);
        auto* stack = window->findChild<QQuickItem*>(QStringLiteral("navigatorStack"));
        QVERIFY(stack);

        QVERIFY(window->findChild<QQuickItem*>(QStringLiteral("splash")));
        QTRY_VERIFY(window->findChild<QQuickItem*>(QStringLiteral("signinScreen")));
        QTRY_VERIFY(!window->findChild<QQuickItem*>(QStringLiteral("splash")));
        QCOMPARE(stack->property("depth").toInt(), 1);
        // The replacement's screen is the only one: the first view's own sign-in screen went with it.
        QCOMPARE(window->findChildren<QQuickItem*>(QStringLiteral("signinScreen")).size(), 1);
        QVERIFY(_server.requests().isEmpty());
    }

private:
    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_MAIN(TestAppStartSignedOut)
#include "test_app_start_signed_out.moc"
