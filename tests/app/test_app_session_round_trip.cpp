#include "bvxdata/bvxdata.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// The whole window against the demo stand-in, as a user goes through it: the sign-in screen, the texted
// code, the home page with its frame, and Logout back to the sign-in screen.
class TestAppSessionRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        startAppTest(_legacy, _server);
        if (QTest::currentTestFailed())
            return;
        demo::installUsers(_server);
    }

    void signInWithTheCodeThenLogOut() {
        QQmlApplicationEngine engine;
        QQuickWindow* window = loadAppWindow(engine);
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
