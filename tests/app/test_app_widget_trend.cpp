#include "demo_data.h"
#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/app_window_driving.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

// The first shown item of that name, in drawing order.
QQuickItem* shownItem(QQuickWindow* window, const QString& name) {
    QList<QQuickItem*> items;
    collectItems(window->contentItem(), items);
    for (QQuickItem* candidate : std::as_const(items)) {
        if (candidate->objectName() == name && candidate->isVisible() && candidate->width() > 0)
            return candidate;
    }
    return nullptr;
}

int seriesReads(const StandinServer& server) {
    int count = 0;
    for (const StandinRequest& request : server.requests()) {
        if (request.method == "GET" && request.path.contains(QLatin1String("/trend/")))
            ++count;
    }
    return count;
}

} // namespace

// The whole window against the demo stand-in: "Trend graphs" on a widget selected in viewing mode opens
// the trend page on the widget's channels, which are then read.
class TestAppWidgetTrend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        startAppTest(_legacy, _server);
        if (QTest::currentTestFailed())
            return;
        demo::installAll(_server);
    }

    void trendGraphsOpensTheTrendPage() {
        QQmlApplicationEngine engine;
        QQuickWindow* window = loadAppWindow(engine);
        QVERIFY(window);
        signInAsOperator(window, _server);
        if (QTest::currentTestFailed())
            return;

        // The first widget of the open HMI, selected with a click; its options show above it.
        QTRY_VERIFY_WITH_TIMEOUT(shownItem(window, QStringLiteral("widgetPanel")), 15000);
        const QString trendOption = QStringLiteral("option_Trend graphs");
        const auto optionShown = [&] {
            if (shownItem(window, trendOption))
                return true;
            clickMiddle(window, shownItem(window, QStringLiteral("widgetPanel")));
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(optionShown(), 10000);
        QVERIFY(!namedItem(window, QStringLiteral("trendPage")));
        const int readsBefore = seriesReads(_server);
        clickMiddle(window, shownItem(window, trendOption));

        QTRY_VERIFY_WITH_TIMEOUT(shownItem(window, QStringLiteral("trendPage")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(seriesReads(_server) > readsBefore, 10000);
    }

private:
    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_MAIN(TestAppWidgetTrend)
#include "test_app_widget_trend.moc"
