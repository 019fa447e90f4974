#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/app_test_start.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// A run without a stored session: the splash, then the sign-in screen through the whole-stack
// replacement to "/login", and no request to the service.
class TestAppStartSignedOut : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { startAppTest(_legacy, _server); }

    void theSignInScreenReplacesTheSplash() {
        QQmlApplicationEngine engine;
        QQuickWindow* window = loadAppWindow(engine);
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
