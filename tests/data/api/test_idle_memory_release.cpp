#include "data/api/answer_reading.h"
#include "data/api/idle_memory_release.h"
#include "data/api/json_document.h"

#include <QSemaphore>
#include <QtTest>

#include "support/await_task.h"

using namespace std::chrono_literals;

// Freed memory, the documents kept from large answers with it, is given back once, after the large reads
// have ended and the rest has passed; never while one is under way, and never when the rest is switched
// off.
class TestIdleMemoryRelease : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { IdleMemoryRelease::setRest(IdleMemoryRelease::defaultRest); }

    void releasesOnceAfterTheReadsHaveRested() {
        IdleMemoryRelease::setRest(50ms);
        const int before = IdleMemoryRelease::releases();
        QSemaphore gate;
        // The read leaves the document of its large answer kept for the next one, until the release.
        QCoro::Task<int> held = AnswerReading::onPool([&gate] {
            gate.acquire();
            const QByteArray answer = '"' + QByteArray(2'000'000, 'x') + '"';
            return JsonDocument::parse(answer)->root().is_string() ? 1 : 0;
        });
        // A read under way holds the release back however long it takes.
        QTest::qWait(200);
        QCOMPARE(IdleMemoryRelease::releases(), before);
        gate.release();
        QCOMPARE(awaitTask(std::move(held)), 1);
        QVERIFY(JsonDocument::largeSpareCapacity() >= 2'000'000);
        QTRY_COMPARE(IdleMemoryRelease::releases(), before + 1);
        QCOMPARE(JsonDocument::largeSpareCapacity(), std::size_t(0));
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
