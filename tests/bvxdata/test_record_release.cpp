/*
 * Tests how bvxdata releases retired record lists. Records that nothing else holds are destroyed
 * on a thread other than the test's. A record still held elsewhere stays alive and is counted by
 * retiredWaiting until its holder lets go, and a list still held elsewhere keeps all its records.
 * Tracked writes the destroying thread into a shared slot that TrackedList keeps per record, so
 * destruction can be read after the record is gone. cleanup waits for retiredWaiting to reach 0 so
 * records left over from one test cannot affect the next.
 */
#include "bvxdata/record_release.h"
#include "data/models/record_list.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>
#include <atomic>

namespace {

// Tells on which thread it was destroyed.
struct Tracked {
    explicit Tracked(std::shared_ptr<std::atomic<QThread*>> destroyedOn)
        : _destroyedOn(std::move(destroyedOn)) {}
    // The slot is shared, so it outlives the record and can be read after destruction.
    ~Tracked() { _destroyedOn->store(QThread::currentThread()); }

private:
    std::shared_ptr<std::atomic<QThread*>> _destroyedOn;
};

// Records whose destruction is watched, in one list.
struct TrackedList {
    explicit TrackedList(int size) : list(bvxdata::makeList<Tracked>()) {
        for (int index = 0; index < size; ++index) {
            // Each slot starts null and is shared with the record made next to it.
            destroyedOn.push_back(std::make_shared<std::atomic<QThread*>>(nullptr));
            list->push_back(std::make_shared<Tracked>(destroyedOn.back()));
        }
    }
    bool destroyed(int index) const { return destroyedOn[size_t(index)]->load() != nullptr; }
    bool destroyedOffThisThread(int index) const {
        QThread* thread = destroyedOn[size_t(index)]->load();
        // A record not yet destroyed gives a null thread and so false.
        return thread && thread != QThread::currentThread();
    }

    bvxdata::SharedList<Tracked> list;
    std::vector<std::shared_ptr<std::atomic<QThread*>>> destroyedOn;
};

} // namespace

class TestRecordRelease : public QObject {
    Q_OBJECT

private slots:
    void recordsNobodyHoldsAreDestroyedOnThePool();
    void aRecordStillShownWaitsForItsHolder();
    void aListStillHeldKeepsAllItsRecords();
    void replaceRetiresOnlyAListItReplaced();
    void recordsMadeInOneBlockGoTogether();
    void cleanup() { QTRY_COMPARE(bvxdata::retiredWaiting(), 0); }
};

void TestRecordRelease::recordsNobodyHoldsAreDestroyedOnThePool() {
    TrackedList tracked(3);
    // std::exchange leaves tracked.list null, so the test holds no reference to the retired list.
    bvxdata::retire(std::exchange(tracked.list, nullptr));
    QTRY_VERIFY(tracked.destroyed(0) && tracked.destroyed(1) && tracked.destroyed(2));
    QVERIFY(tracked.destroyedOffThisThread(0));
    QVERIFY(tracked.destroyedOffThisThread(2));
}

void TestRecordRelease::aRecordStillShownWaitsForItsHolder() {
    TrackedList tracked(3);
    // A page's tile still shows the second record.
    std::shared_ptr<Tracked> shown = (*tracked.list)[1];
    bvxdata::retire(std::exchange(tracked.list, nullptr));
    QTRY_VERIFY(tracked.destroyed(0) && tracked.destroyed(2));
    QVERIFY(!tracked.destroyed(1));
    // The one record still held by shown is what remains waiting.
    QCOMPARE(bvxdata::retiredWaiting(), 1);
    shown.reset();
    QTRY_VERIFY(tracked.destroyed(1));
    QVERIFY(tracked.destroyedOffThisThread(1));
    // Once its last record is gone nothing of the retired list waits.
    QTRY_COMPARE(bvxdata::retiredWaiting(), 0);
}

void TestRecordRelease::aListStillHeldKeepsAllItsRecords() {
    TrackedList held(2);
    TrackedList other(1);
    // A running load still holds the list it started with.
    const bvxdata::SharedList<Tracked> running = held.list;
    bvxdata::retire(std::exchange(held.list, nullptr));
    bvxdata::retire(std::exchange(other.list, nullptr));
    // The sweeps have run once the other list's record is gone.
    QTRY_VERIFY(other.destroyed(0));
    QVERIFY(!held.destroyed(0) && !held.destroyed(1));
    // The held list still has both records even after being retired.
    QCOMPARE(running->size(), size_t(2));
}

void TestRecordRelease::replaceRetiresOnlyAListItReplaced() {
    TrackedList first(1);
    TrackedList second(1);
    bvxdata::SharedList<Tracked> cache = std::exchange(first.list, nullptr);
    const Tracked* firstRecord = cache->front().get();
    // Replacing a list with itself retires nothing, so nothing waits.
    bvxdata::replace(cache, cache);
    QCOMPARE(bvxdata::retiredWaiting(), 0);
    // Now cache points at the second list and the first is retired.
    bvxdata::replace(cache, std::exchange(second.list, nullptr));
    QVERIFY(cache->front().get() != firstRecord);
    QTRY_VERIFY(first.destroyed(0));
    QVERIFY(first.destroyedOffThisThread(0));
    // The second record is held through cache, so it stays alive.
    QVERIFY(!second.destroyed(0));
}

// As a list answer's records are made (sharedRecords): one allocation, one count for all of them.
void TestRecordRelease::recordsMadeInOneBlockGoTogether() {
    TrackedList tracked(3);
    std::vector<Tracked> block;
    block.reserve(3); // moved-from ones would have nothing to tell
    for (int index = 0; index < 3; ++index)
        block.emplace_back(tracked.destroyedOn[size_t(index)]);
    bvxdata::SharedList<Tracked> list = bvxdata::makeList<Tracked>();
    *list = sharedRecords(std::move(block));
    // Dropping the original records runs their destructors, which fill the slots; hence they are
    // reset just below.
    tracked.list.reset();
    // The copies moved into the block are watched; the originals were destroyed when they moved.
    for (const std::shared_ptr<std::atomic<QThread*>>& destroyed : tracked.destroyedOn)
        destroyed->store(nullptr);
    std::shared_ptr<Tracked> shown = (*list)[1];
    bvxdata::retire(std::move(list));
    // Holding record 1 keeps the shared block alive, so none of the three may be destroyed even
    // after this wait.
    QTest::qWait(200);
    QVERIFY(!tracked.destroyed(0) && !tracked.destroyed(1) && !tracked.destroyed(2));
    shown.reset();
    // Releasing the last holder frees all three together.
    QTRY_VERIFY(tracked.destroyed(0) && tracked.destroyed(1) && tracked.destroyed(2));
    QVERIFY(tracked.destroyedOffThisThread(0));
    QVERIFY(tracked.destroyedOffThisThread(2));
}

QTEST_GUILESS_MAIN(TestRecordRelease)
#include "test_record_release.moc"
