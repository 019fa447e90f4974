#include "app/app_start.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "demo_data.h"
#include "demo_users_directory.h"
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

// The whole window against the demo stand-in, as a user goes through it: the sign-in screen, the texted
// code, the home page with its frame, and Logout back to the sign-in screen.
class TestAppSessionRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        if (!qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS"))
            QFAIL("Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
        QVERIFY(_legacy.isValid());
        StorageService::setDirectoryForTests(_legacy.path());
        QVERIFY(_server.listenOnLoopback() != 0);
        demo::installUsers(_server);
        BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
        awaitTask(SecureStorageService::instance().deleteAll());
    }

    void signInWithTheCodeThenLogOut() {
        QQmlApplicationEngine engine;
        prepareApplication(engine);
        loadApplicationView(engine);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window);

        QTRY_VERIFY(item(window, "signinScreen"));
        QObject* screen = item(window, "signinScreen")->property("controller").value<QObject*>();
        QVERIFY(screen);
        screen->setProperty("userName", QStringLiteral("operator"));
        screen->setProperty("password", QStringLiteral("demo-password"));
        QVERIFY(QMetaObject::invokeMethod(screen, "submit"));

        // The service asks for the code: nothing is stored yet.
        QTRY_VERIFY(item(window, "verificationCodeField"));
        QVERIFY(!bvxdata::currentUser);
        QCOMPARE(awaitTask(SecureStorageService::instance().getToken()), std::nullopt);
        item(window, "verificationCodeField")
            ->setProperty("text", DemoUsersDirectory::of(_server)->signInCode());
        QVERIFY(QMetaObject::invokeMethod(item(window, "verificationCodeSubmit"), "clicked"));

        // Home, with the dialog gone and the session kept.
        QTRY_VERIFY(item(window, "homePage"));
        QTRY_VERIFY(!item(window, "verificationCodeField"));
        QTRY_VERIFY(!item(window, "signinScreen"));
        QVERIFY(bvxdata::currentUser);
        QVERIFY(awaitTask(SecureStorageService::instance().getToken()).has_value());

        QQuickItem* drawer = item(window, "pageDrawer");
        QVERIFY(drawer);
        QVERIFY(QMetaObject::invokeMethod(drawer, "open"));
        QObject* frame = drawer->property("frame").value<QObject*>();
        QVERIFY(frame);
        QVERIFY(QMetaObject::invokeMethod(frame, "activate", Q_ARG(QString, QStringLiteral("logout"))));

        QTRY_VERIFY(item(window, "signinScreen"));
        QTRY_VERIFY(!item(window, "homePage"));
        QCOMPARE(item(window, "navigatorStack")->property("depth").toInt(), 1);
        QVERIFY(!bvxdata::currentUser);
        QCOMPARE(awaitTask(SecureStorageService::instance().getToken()), std::nullopt);
    }

private:
    static QQuickItem* item(QQuickWindow* window, const char* name) {
        return window->findChild<QQuickItem*>(QLatin1String(name));
    }

    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_MAIN(TestAppSessionRoundTrip)
#include "test_app_session_round_trip.moc"
