/*
 * Tests a keyed tile list model through a small adapter, TestTiles, that takes each tile's key
 * from its key field and shows its value under the one role "value". The helpers build tiles from
 * letters and read the shown rows back as "key=value". ChangeLog records the model's reset,
 * remove, insert and change signals in order, so each test compares what views were told against
 * what the rows end up as. The tests cover rebuilding with setTiles, rebuilding under a search,
 * building in slices with buildTiles, and a new build cancelling the one that is running.
 */
#include "core/ui/tile_list_model.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

struct TestTile {
    QString searchText;
    QString key;
    int value = 0;
};

// Lifts firstBuildSteps into public view so the tests can size a build that needs more than one
// slice.
class TestTiles : public TileList<TestTile> {
public:
    using TileList<TestTile>::TileList;
    using TileListModel::firstBuildSteps;

protected:
    QString tileKeyOf(const TestTile& tile) const override { return tile.key; }
    QVariant tileDataOf(const TestTile& tile, int) const override { return tile.value; }
    // FirstTileRole is the only role, and rowsOf reads tile values through that same role.
    QHash<int, QByteArray> tileRoleNames() const override { return {{FirstTileRole, "value"}}; }
};

// Tiles named by the letters, each showing the value given.
std::vector<TestTile> tilesOf(const QString& keys, int value) {
    std::vector<TestTile> tiles;
    // Each letter is both the key and the search text, so "ab" with value 1 gives {a,a,1} and
    // {b,b,1}.
    for (const QChar key : keys)
        tiles.push_back(TestTile{QString(key), QString(key), value});
    return tiles;
}

// The rows as "key=value".
QStringList rowsOf(const TestTiles& model) {
    QStringList rows;
    // Goes through rowCount and data, so under a search it lists only the rows that match.
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.keyAt(row) + "=" +
                    model.data(model.index(row), TileListModel::FirstTileRole).toString();
    return rows;
}

// What the model told its views, in order.
class ChangeLog {
public:
    explicit ChangeLog(TestTiles& model) {
        // Each lambda is connected with the model as context, so it is dropped if the model is
        // destroyed first.
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { entries << "reset"; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model, [this](auto, int first, int last) {
            entries << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this](auto, int first, int last) {
                             entries << QStringLiteral("inserted %1-%2").arg(first).arg(last);
                         });
        // Roles are ignored, and only the first and last rows of the changed range are logged.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             entries << QStringLiteral("changed %1-%2").arg(first.row()).arg(last.row());
                         });
    }
    QStringList entries;
};

// One step per tile.
TestTiles::BuildStep stepsOf(std::vector<TestTile> tiles) {
    // The position lives in a shared_ptr so every copy of the returned step advances the same
    // counter. With three tiles the calls return true, true, true, then false, which ends the
    // build.
    auto next = std::make_shared<size_t>(0);
    return [tiles = std::move(tiles), next](std::vector<TestTile>& built) {
        if (*next >= tiles.size())
            return false;
        built.push_back(tiles[(*next)++]);
        return true;
    };
}

} // namespace

class TestTileListModel : public QObject {
    Q_OBJECT

private slots:
    void rebuildChangesRowsInPlace_data();
    void rebuildChangesRowsInPlace();
    void rebuildUnderSearchComparesShownRows();
    void longBuildRunsInSlicesAndShowsTheOldRowsMeanwhile();
    void newBuildReplacesTheOneRunning();
};

void TestTileListModel::rebuildChangesRowsInPlace_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("same keys") << "abc"
                               << "abc" << QStringList{"changed 0-2"};
    // From "abc" to "acd": b leaves row 1, leaving "ac", and d is inserted at row 2. The values
    // changed from 1 to 2, so one change follows over all three rows.
    QTest::newRow("one gone, one new") << "abc"
                                       << "acd" << QStringList{"removed 1-1", "inserted 2-2", "changed 0-2"};
    // c and d are kept. The trailing run e,f (4-5) is removed before the leading run a,b (0-1), so
    // the earlier indices stay valid. Then x,y go in at 0-1 and z at 4, giving five rows.
    QTest::newRow("runs at both ends")
        << "abcdef"
        << "xycdz"
        << QStringList{"removed 4-5", "removed 0-1", "inserted 0-1", "inserted 4-4", "changed 0-4"};
    QTest::newRow("all new") << "ab"
                             << "cd" << QStringList{"removed 0-1", "inserted 0-1", "changed 0-1"};
    // With no old rows there is nothing to remove, yet the change over the new rows is still
    // emitted.
    QTest::newRow("from empty") << ""
                                << "ab" << QStringList{"inserted 0-1", "changed 0-1"};
    // Kept rows in a new order, or a key that appears twice, cannot be matched in place, so the
    // model resets.
    QTest::newRow("kept rows change order") << "abc"
                                            << "cab" << QStringList{"reset"};
    QTest::newRow("a key shown twice") << "ab"
                                       << "abb" << QStringList{"reset"};
}

void TestTileListModel::rebuildChangesRowsInPlace() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, changes);
    TestTiles model;
    model.setTiles(tilesOf(before, 1));
    // The log is attached after the first fill, so only the rebuild's signals are recorded.
    ChangeLog log(model);
    model.setTiles(tilesOf(after, 2));
    QCOMPARE(log.entries, changes);
    QStringList expected;
    for (const QChar key : after)
        expected << QString(key) + "=2";
    QCOMPARE(rowsOf(model), expected);
}

void TestTileListModel::rebuildUnderSearchComparesShownRows() {
    TestTiles model;
    model.setTiles({{"pump one", "a", 1}, {"valve", "b", 1}, {"pump two", "c", 1}});
    // "PUMP" matches "pump one" and "pump two" whatever the case, so rows a and c are shown and
    // valve is hidden.
    model.applySearch("PUMP");
    ChangeLog log(model);
    // The hidden tile goes, a new one matches: only the shown rows count.
    model.setTiles({{"pump one", "a", 2}, {"pump two", "c", 2}, {"pump three", "d", 2}});
    QCOMPARE(log.entries, (QStringList{"inserted 2-2", "changed 0-2"}));
    QCOMPARE(rowsOf(model), (QStringList{"a=2", "c=2", "d=2"}));
}

void TestTileListModel::longBuildRunsInSlicesAndShowsTheOldRowsMeanwhile() {
    TestTiles model;
    model.setTiles(tilesOf("ab", 1));
    QString keys;
    // Three times firstBuildSteps tiles cannot finish in the first slice; consecutive code points
    // give distinct one-character keys.
    for (int index = 0; index < TestTiles::firstBuildSteps * 3; ++index)
        keys += QChar(0x4E00 + index);
    int done = 0;
    model.buildTiles(stepsOf(tilesOf(keys, 2)), [&] { ++done; });
    // buildTiles returns while work remains, and until it is done the old rows stay shown.
    QVERIFY(model.isBuilding());
    QCOMPARE(rowsOf(model), (QStringList{"a=1", "b=1"}));
    // QTRY_VERIFY spins the event loop, which lets the remaining slices run.
    QTRY_VERIFY(!model.isBuilding());
    QCOMPARE(done, 1);
    QCOMPARE(model.rowCount(), int(keys.size()));
    QCOMPARE(model.keyAt(int(keys.size()) - 1), QString(keys.back()));

    // A short one is built at once.
    model.buildTiles(stepsOf(tilesOf("xy", 3)), [&] { ++done; });
    // A build short enough to end in its first slice completes inside buildTiles and calls its
    // callback at once.
    QVERIFY(!model.isBuilding());
    QCOMPARE(done, 2);
    QCOMPARE(rowsOf(model), (QStringList{"x=3", "y=3"}));
}

void TestTileListModel::newBuildReplacesTheOneRunning() {
    TestTiles model;
    QString keys;
    for (int index = 0; index < TestTiles::firstBuildSteps * 3; ++index)
        keys += QChar(0x4E00 + index);
    bool firstDone = false;
    model.buildTiles(stepsOf(tilesOf(keys, 1)), [&] { firstDone = true; });
    QVERIFY(model.isBuilding());
    // setTiles while a build runs cancels that build.
    model.setTiles(tilesOf("ab", 2));
    QVERIFY(!model.isBuilding());
    // Running the event loop gives any pending slice of the cancelled build a chance to run. Its
    // callback must never fire and its tiles must never appear.
    QTest::qWait(20);
    QVERIFY(!firstDone);
    QCOMPARE(rowsOf(model), (QStringList{"a=2", "b=2"}));
}

QTEST_GUILESS_MAIN(TestTileListModel)
#include "test_tile_list_model.moc"
