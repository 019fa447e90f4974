#include "core/async/run_detached.h"
#include "core/errors/exceptions.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QTimer>
#include <QtTest>
#include <chrono>

#include "support/log_capture.h"

using namespace std::chrono_literals;

namespace {

// Fails after a turn of the event loop, as a task that awaited a reply would.
QCoro::Task<> failingLater(bool& reachedTheEnd) {
    co_await QCoro::sleepFor(1ms);
    reachedTheEnd = false;
    throw BrenvoxException(QStringLiteral("Error: the service went away"));
}

QCoro::Task<> succeedingLater(bool& reachedTheEnd) {
    co_await QCoro::sleepFor(1ms);
    reachedTheEnd = true;
}

QCoro::Task<> throwingSomethingElse() {
    co_await QCoro::sleepFor(1ms);
    throw 42;
}

} // namespace

// A task nobody awaits: a failure escaping it is one line with its component prefix, and the application
// goes on.
class TestRunDetached : public QObject {
    Q_OBJECT

private slots:
    void anEscapingFailureIsOneLine_data() {
        QTest::addColumn<bool>("knownFailure");
        QTest::addColumn<QString>("line");
        QTest::newRow("a failure with a text form")
            << true << "Startup: Uncaught async failure: Exception: Error: the service went away";
        QTest::newRow("anything else thrown") << false << "Startup: Uncaught async failure: Unknown failure";
    }

    void anEscapingFailureIsOneLine() {
        QFETCH(bool, knownFailure);
        QFETCH(QString, line);
        LogCapture log;
        bool reachedTheEnd = true;
        runDetached(knownFailure ? failingLater(reachedTheEnd) : throwingSomethingElse(),
                    QStringLiteral("Startup"));
        QTRY_COMPARE(log.lines().size(), 1);
        QCOMPARE(log.lines().first(), line);
        QCOMPARE(log.entries().first().first, QtWarningMsg);
        if (knownFailure)
            QVERIFY(!reachedTheEnd);

        // The event loop still runs.
        bool later = false;
        QTimer::singleShot(0, this, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(log.lines().size(), 1);
    }

    // Each component logs under a category of its own, which the logging rules can silence.
    void theComponentsCategoryCanBeSilenced() {
        QLoggingCategory::setFilterRules(QStringLiteral("brenvox.async.warning=false"));
        LogCapture log;
        runDetached(throwingSomethingElse(), QStringLiteral("Startup"));
        QTest::qWait(20);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(log.lines().isEmpty());
    }

    void aTaskThatSucceedsWritesNothing() {
        LogCapture log;
        bool reachedTheEnd = false;
        runDetached(succeedingLater(reachedTheEnd), QStringLiteral("Startup"));
        QTRY_VERIFY(reachedTheEnd);
        QTest::qWait(10);
        QVERIFY(log.lines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRunDetached)
#include "test_run_detached.moc"
