#include "bvxdata/bvxdata.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// The whole window against the demo stand-in, as a user goes through it: the sign-in screen, the texted
// code, the home page with its HMI tabs and a new HMI, and Logout back to the sign-in screen.
class TestAppSessionRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        startAppTest(_legacy, _server);
        if (QTest::currentTestFailed())
            return;
        demo::installAll(_server);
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

        // The account loads into the HMI tabs; a new HMI made through its dialog becomes the last tab.
        const auto tabCount = [window] {
            QQuickItem* bar = item(window, "homeTabBar");
            auto* tabs = bar ? bar->property("model").value<QAbstractItemModel*>() : nullptr;
            return tabs ? tabs->rowCount() : -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(tabCount(), 3, 10000);
        QVERIFY(QMetaObject::invokeMethod(item(window, "homeCreateButton"), "clicked"));
        QTRY_VERIFY(item(window, "newHmiCreate"));
        QVERIFY(QMetaObject::invokeMethod(item(window, "newHmiCreate"), "clicked"));
        QTRY_COMPARE(tabCount(), 4);
        QTRY_VERIFY(!item(window, "newHmiCreate"));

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
