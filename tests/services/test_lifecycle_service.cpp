/*
 * Checks that LifecycleService turns window visibility changes into `paused` and `resumed`
 * signals. The data-driven test feeds each row's sequence of visibility values straight into
 * `handleVisibility` and records the signals in order. `followsAWatchedWindow` registers a real
 * `QWindow` and drives it through its `visibilityChanged` signal instead. The service is a
 * process-wide instance, so state left by one row or test carries into the next. Each row
 * therefore ends by putting the service back to shown.
 */
#include "services/lifecycle_service.h"

#include <QSignalSpy>
#include <QtTest>

// Window visibility as life-cycle notices: away (minimised or hidden) pauses, back resumes, once each.
class TestLifecycleService : public QObject {
    Q_OBJECT

private slots:
    void visibilityGivesNotices_data();
    void visibilityGivesNotices();
    void followsAWatchedWindow();
};

void TestLifecycleService::visibilityGivesNotices_data() {
    QTest::addColumn<QList<QWindow::Visibility>>("changes");
    QTest::addColumn<QStringList>("notices");
    using V = QWindow::Visibility;
    // The service starts out as shown, so moving between two shown states is not a return and
    // gives no notice.
    QTest::newRow("first show resumes nothing") << QList<V>{V::Windowed, V::Maximized} << QStringList{};
    QTest::newRow("minimised then shown")
        << QList<V>{V::Windowed, V::Minimized, V::Windowed} << QStringList{"paused", "resumed"};
    QTest::newRow("hidden, minimised, full screen")
        << QList<V>{V::Hidden, V::Minimized, V::FullScreen} << QStringList{"paused", "resumed"};
    // `AutomaticVisibility` counts as shown: after `Hidden` it resumes just as `Maximized` does
    // after `Minimized`.
    QTest::newRow("away twice") << QList<V>{V::Minimized, V::Maximized, V::Hidden, V::AutomaticVisibility}
                                << QStringList{"paused", "resumed", "paused", "resumed"};
}

void TestLifecycleService::visibilityGivesNotices() {
    QFETCH(QList<QWindow::Visibility>, changes);
    QFETCH(QStringList, notices);
    LifecycleService& service = LifecycleService::instance();
    QStringList seen;
    // `scope` is the context object of both connections, so they are dropped when it is destroyed
    // at the end of the row. Without it, later rows would append to a `seen` that no longer
    // exists.
    QObject scope;
    connect(&service, &LifecycleService::paused, &scope, [&] { seen.append("paused"); });
    connect(&service, &LifecycleService::resumed, &scope, [&] { seen.append("resumed"); });
    for (const QWindow::Visibility change : changes)
        service.handleVisibility(change);
    QCOMPARE(seen, notices);
    // Back to shown for the next row.
    service.handleVisibility(QWindow::Windowed);
}

void TestLifecycleService::followsAWatchedWindow() {
    LifecycleService& service = LifecycleService::instance();
    QWindow window;
    service.watchWindow(&window);
    // Watching the same window a second time must not double the connection: one minimise and one
    // restore still count once each below.
    service.watchWindow(&window);
    QSignalSpy paused(&service, &LifecycleService::paused);
    QSignalSpy resumed(&service, &LifecycleService::resumed);
    // Emitting the window's signal directly needs no display, and no real minimising.
    emit window.visibilityChanged(QWindow::Minimized);
    emit window.visibilityChanged(QWindow::Windowed);
    QCOMPARE(paused.size(), 1);
    QCOMPARE(resumed.size(), 1);
}

QTEST_MAIN(TestLifecycleService)
#include "test_lifecycle_service.moc"
