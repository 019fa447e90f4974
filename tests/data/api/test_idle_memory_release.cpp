#include "data/api/answer_reading.h"
#include "data/api/idle_memory_release.h"

#include <QSemaphore>
#include <QtTest>

#include "support/await_task.h"

using namespace std::chrono_literals;

// Freed memory is given back once, after the large reads have ended and the rest has passed; never while
// one is under way, and never when the rest is switched off.
class TestIdleMemoryRelease : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { IdleMemoryRelease::setRest(IdleMemoryRelease::defaultRest); }

    void releasesOnceAfterTheReadsHaveRested() {
        IdleMemoryRelease::setRest(50ms);
        const int before = IdleMemoryRelease::releases();
        QSemaphore gate;
        QCoro::Task<int> held = AnswerReading::onPool([&gate] {
            gate.acquire();
            return 1;
        });
        // A read under way holds the release back however long it takes.
        QTest::qWait(200);
        QCOMPARE(IdleMemoryRelease::releases(), before);
        gate.release();
        QCOMPARE(awaitTask(std::move(held)), 1);
        QTRY_COMPARE(IdleMemoryRelease::releases(), before + 1);
        QTest::qWait(200);
        QCOMPARE(IdleMemoryRelease::releases(), before + 1);
    }

    void aNegativeRestNeverReleases() {
        IdleMemoryRelease::setRest(-1ms);
        const int before = IdleMemoryRelease::releases();
        QCOMPARE(awaitTask(AnswerReading::onPool([] { return 2; })), 2);
        QTest::qWait(300);
        QCOMPARE(IdleMemoryRelease::releases(), before);
    }
};

QTEST_GUILESS_MAIN(TestIdleMemoryRelease)
#include "test_idle_memory_release.moc"
