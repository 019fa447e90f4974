#include "app/app_services.h"
#include "bloc/trend/trend_bloc.h"
#include "data/models/saved_trend_graph_model.h"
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

// The paths of the series reads, in the order they came.
QStringList seriesReads(const StandinServer& server) {
    QStringList paths;
    for (const StandinRequest& request : server.requests()) {
        if (request.method == "GET" && request.path.contains(QLatin1String("/trend/")))
            paths.append(request.path.mid(request.path.indexOf(QLatin1String("device/"))));
    }
    return paths;
}

// The title bar text of the shown widget of that title.
QQuickItem* titled(QQuickWindow* window, const QString& title) {
    QList<QQuickItem*> items;
    collectItems(window->contentItem(), items);
    for (QQuickItem* candidate : std::as_const(items)) {
        if (candidate->objectName() == QLatin1String("widgetTitle") && candidate->isVisible() &&
            candidate->property("text").toString() == title)
            return candidate;
    }
    return nullptr;
}

} // namespace

// The whole window against the demo stand-in: "Trend graphs" on a widget selected in viewing mode opens
// the trend page on an unsaved graph of the widget's first four channels, which are then read.
class TestAppWidgetTrend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        startAppTest(_legacy, _server);
        if (QTest::currentTestFailed())
            return;
        demo::installAll(_server);
    }

    void trendGraphsOpensTheTrendPage_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("deviceId");
        QTest::addColumn<QList<qint64>>("channels");
        // A "DAXO" device's trend reads channels by slot, as the tags name them; a "QM" device's by
        // database id.
        QTest::newRow("five tags, by slot") << 0 << "Pump 1" << qint64(102) << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("one tag, by id") << 1 << "pH" << qint64(103) << QList<qint64>{1033};
    }

    void trendGraphsOpensTheTrendPage() {
        QFETCH(int, tab);
        QFETCH(QString, title);
        QFETCH(qint64, deviceId);
        QFETCH(QList<qint64>, channels);
        QQmlApplicationEngine engine;
        QQuickWindow* window = loadAppWindow(engine);
        QVERIFY(window);
        signInAsOperator(window, _server);
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY_WITH_TIMEOUT(shownItem(window, QStringLiteral("widgetPanel")), 15000);
        if (tab > 0) {
            clickMiddle(window, shownItem(window, QStringLiteral("bubble_%1").arg(tab)));
            QTRY_VERIFY_WITH_TIMEOUT(titled(window, title), 10000);
        }
        // The widget, selected with a click; its options show above it.
        const QString trendOption = QStringLiteral("option_Trend graphs");
        const auto optionShown = [&] {
            if (shownItem(window, trendOption))
                return true;
            if (QQuickItem* widget = titled(window, title))
                clickMiddle(window, widget);
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(optionShown(), 10000);
        QVERIFY(!namedItem(window, QStringLiteral("trendPage")));
        const int readsBefore = int(seriesReads(_server).size());
        clickMiddle(window, shownItem(window, trendOption));

        QTRY_VERIFY_WITH_TIMEOUT(shownItem(window, QStringLiteral("trendPage")), 10000);
        const auto graph = AppServices::instance().trendBloc().selectedGraph;
        QVERIFY(graph);
        QCOMPARE(graph->name, title);
        QCOMPARE(graph->id, -1);
        const QList<QRgb> colors{0xFF2196F3, 0xFF4CAF50, 0xFFFF9800, 0xFFF44336};
        QCOMPARE(graph->seriesList.size(), size_t(channels.size()));
        QStringList expectedReads;
        for (qsizetype index = 0; index < channels.size(); ++index) {
            const auto& series = graph->seriesList[size_t(index)];
            QCOMPARE(series->deviceId, deviceId);
            QCOMPARE(series->channelId, channels[index]);
            QCOMPARE(series->color.rgba(), colors[index]);
            expectedReads.append(
                QStringLiteral("device/%1/channel/%2/trend/").arg(deviceId).arg(channels[index]));
        }
        QTRY_VERIFY_WITH_TIMEOUT(seriesReads(_server).size() >= readsBefore + channels.size(), 10000);
        QStringList reads = seriesReads(_server).mid(readsBefore);
        for (QString& read : reads)
            read = read.left(read.indexOf(QLatin1String("/trend/")) + 7);
        reads.sort();
        expectedReads.sort();
        QCOMPARE(reads, expectedReads);
    }

private:
    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_MAIN(TestAppWidgetTrend)
#include "test_app_widget_trend.moc"
