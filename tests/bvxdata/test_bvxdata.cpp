/*
 * Tests the global bvxdata caches and current-record pointers: all lists start empty and no
 * current record is set. For each of three resets the test fills all nine caches and the three
 * current pointers, runs the reset and checks what was replaced and what stayed. A cleared cache
 * must point at a new empty list rather than the old one emptied in place, because whoever kept
 * the old list still sees its two entries. FilledCache records both the list it installed and a
 * live view of the global, and cleanup calls clearAll after every test so each one starts from
 * empty caches.
 */
#include "bvxdata/bvxdata.h"

#include <QtTest>
#include <functional>

using Reset = void (*)();
// Lets a plain function pointer be stored in a test data column and read back with QFETCH.
Q_DECLARE_METATYPE(Reset)

namespace {

// The records are still incomplete types here; a non-null pointer that is never dereferenced is enough
// to see whether a reset cleared a current value.
template <class T> std::shared_ptr<T> placeholder() {
    static char marker;
    // Uses the aliasing constructor with an empty owner: the pointer is non-null because marker is
    // static, and there is no control block, so releasing it deletes nothing.
    return std::shared_ptr<T>(std::shared_ptr<char>(), reinterpret_cast<T*>(&marker));
}

// One cache, filled with a fresh list of two entries; remembers that list as a view would.
class FilledCache {
public:
    // The kept copy lives inside _keptSize, so the installed list survives any reset; _current and
    // _currentSize capture the global by reference and read whatever it holds later.
    template <class T> FilledCache(QString name, bvxdata::SharedList<T>& cache) : name(std::move(name)) {
        cache = bvxdata::makeList<T>();
        cache->resize(2); // null entries stand in for records
        auto kept = cache;
        _kept = kept.get();
        _keptSize = [kept] { return kept->size(); };
        _current = [&cache] { return static_cast<const void*>(cache.get()); };
        // A null cache reads as the largest size_t so it fails the later check for size 0.
        _currentSize = [&cache] { return cache ? cache->size() : std::size_t(-1); };
    }

    // True only while the global still points at the very list installed here.
    bool holdsKeptList() const { return _current() == _kept; }
    std::size_t currentSize() const { return _currentSize(); }
    std::size_t keptSize() const { return _keptSize(); }

    QString name;

private:
    const void* _kept = nullptr;
    std::function<std::size_t()> _keptSize;
    std::function<const void*()> _current;
    std::function<std::size_t()> _currentSize;
};

std::vector<FilledCache> fillAllCaches() {
    using namespace bvxdata;
    // One entry per cache, nine in all; the name is used in failure messages and to pick out
    // bvxUsers.
    return {{"bvxDevices", bvxDevices},
            {"bvxLocations", bvxLocations},
            {"bvxAccountRoles", bvxAccountRoles},
            {"bvxUserRoles", bvxUserRoles},
            {"bvxAlertDefinitions", bvxAlertDefinitions},
            {"bvxAlertContacts", bvxAlertContacts},
            {"bvxFlowMeters", bvxFlowMeters},
            {"bvxUsers", bvxUsers},
            {"hmiWidgetValues", hmiWidgetValues}};
}

} // namespace

class TestBvxdata : public QObject {
    Q_OBJECT

private slots:
    void startsWithEmptyListsAndNoCurrentRecords();
    void resetReplacesWhatItClears_data();
    void resetReplacesWhatItClears();
    void cleanup() { bvxdata::clearAll(); }
};

void TestBvxdata::startsWithEmptyListsAndNoCurrentRecords() {
    using namespace bvxdata;
    const std::vector<std::size_t> sizes{
        bvxDevices->size(),          bvxLocations->size(),     bvxAccountRoles->size(), bvxUserRoles->size(),
        bvxAlertDefinitions->size(), bvxAlertContacts->size(), bvxFlowMeters->size(),   bvxUsers->size(),
        hmiWidgetValues->size()};
    // Each list is dereferenced, so every cache must already hold a list before any reset.
    QCOMPARE(sizes, std::vector<std::size_t>(9, 0));
    QVERIFY(!currentAccount);
    QVERIFY(!currentUser);
    QVERIFY(!currentHmi);
}

void TestBvxdata::resetReplacesWhatItClears_data() {
    QTest::addColumn<Reset>("reset");
    QTest::addColumn<bool>("usersKept");
    QTest::addColumn<bool>("currentUserKept");

    // Each row gives a reset, whether the bvxUsers list survives it, and whether currentUser
    // survives it.
    QTest::newRow("sign-out") << &bvxdata::clearAll << false << false;
    QTest::newRow("sign-in screen") << &bvxdata::clearAllButUsers << true << false;
    QTest::newRow("HMI state") << &bvxdata::clearAllButCurrentUser << false << true;
}

void TestBvxdata::resetReplacesWhatItClears() {
    QFETCH(Reset, reset);
    QFETCH(bool, usersKept);
    QFETCH(bool, currentUserKept);

    const std::vector<FilledCache> caches = fillAllCaches();
    bvxdata::currentAccount = placeholder<AccountModel>();
    bvxdata::currentUser = placeholder<UserModel>();
    bvxdata::currentHmi = placeholder<HmiModel>();

    reset();

    for (const FilledCache& cache : caches) {
        const QByteArray name = cache.name.toUtf8();
        // Only a kept users list may remain the same object; every other cache must be a new list
        // with size 0.
        if (usersKept && cache.name == QLatin1String("bvxUsers")) {
            QVERIFY2(cache.holdsKeptList(), name);
        } else {
            QVERIFY2(!cache.holdsKeptList(), name);
            QVERIFY2(cache.currentSize() == 0, name);
        }
        // Whoever kept the old list still sees its entries.
        QVERIFY2(cache.keptSize() == 2, name);
    }
    QVERIFY(!bvxdata::currentAccount);
    QVERIFY(!bvxdata::currentHmi);
    // Account and HMI are cleared in every row; only currentUser depends on the row.
    QCOMPARE(bool(bvxdata::currentUser), currentUserKept);
}

QTEST_GUILESS_MAIN(TestBvxdata)
#include "test_bvxdata.moc"
