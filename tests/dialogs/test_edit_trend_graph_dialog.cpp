/*
 * Tests EditTrendGraphDialogController, which edits a copy of a saved trend graph. Its
 * TrendSeriesRowModel holds one TrendSeriesEditState per series, and add and delete change only
 * the copy. save writes the name and new series objects back to the graph and leaves the ids and
 * role ids alone. init loads a device fixture and three roles into the bvxdata globals that the
 * controller reads; cleanup empties them again. The last tests open the dialog through
 * showEditTrendGraphDialog with a ScriptedDialogPresenter and check that Close leaves the graph as
 * it was.
 */
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_host.h"
#include "data/api/json_document.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "dialogs/edit_trend_graph_dialog_controller.h"
#include "dialogs/show_edit_trendgraph_dialog.h"
#include "support/fixtures.h"
#include "support/scripted_dialog_presenter.h"
#include "widgets/trend_series_edit_state.h"

#include <QtTest>

namespace {

// The four position colours in order: addingUpToFour shows the first to fourth added series get
// blue, green, orange and red.
const QColor blue = QColor::fromRgba(0xFF2196F3);
const QColor green = QColor::fromRgba(0xFF4CAF50);
const QColor orange = QColor::fromRgba(0xFFFF9800);
const QColor red = QColor::fromRgba(0xFFF44336);

// Sets only device, channel and colour, the three fields SeriesValues compares.
std::shared_ptr<TrendSeriesModel> series(qint64 deviceId, qint64 channelId, QColor color) {
    auto made = std::make_shared<TrendSeriesModel>();
    made->deviceId = deviceId;
    made->channelId = channelId;
    made->color = color;
    return made;
}

// A saved graph with the first n of four series.
std::shared_ptr<SavedTrendGraphModel> graphWith(int n) {
    // The ids and role ids are fixed so the save tests can check they come back unchanged.
    auto graph = std::make_shared<SavedTrendGraphModel>();
    graph->name = QStringLiteral("Reservoir quality");
    graph->id = 2;
    graph->accountId = 7;
    graph->editRoleId = 3;
    graph->viewRoleId = 4;
    graph->createdByUserId = 12;
    const std::vector<std::shared_ptr<TrendSeriesModel>> all{series(103, 7, blue), series(103, 8, green),
                                                             series(101, 3, orange), series(104, 41, red)};
    // n must be 0 to 4; it takes that many of the four series in order.
    graph->seriesList.assign(all.begin(), all.begin() + n);
    return graph;
}

// Role order is Admin, Viewer, Editor, so id 4 sits at index 1 and id 3 at index 2, and that index
// is what the role drop-downs report.
bvxdata::SharedList<BrenvoxRoleModel> roles() {
    auto list = bvxdata::makeList<BrenvoxRoleModel>();
    for (const auto& [id, name] :
         std::vector<std::pair<qint64, QString>>{{1, "Admin"}, {4, "Viewer"}, {3, "Editor"}})
        list->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, name}));
    return list;
}

// Compares series by value, so tests can check contents while ignoring which objects hold them.
struct SeriesValues {
    qint64 deviceId;
    qint64 channelId;
    QColor color;
    bool operator==(const SeriesValues&) const = default;
};

std::vector<SeriesValues> valuesOf(const std::vector<std::shared_ptr<TrendSeriesModel>>& list) {
    std::vector<SeriesValues> values;
    for (const auto& entry : list)
        values.push_back({entry->deviceId, entry->channelId, entry->color});
    return values;
}

// Reads titles through the model's TitleRole, as a view would.
QStringList titles(const TrendSeriesRowModel& rows) {
    QStringList list;
    for (int row = 0; row < rows.rowCount(); ++row)
        list.append(rows.data(rows.index(row), TrendSeriesRowModel::TitleRole).toString());
    return list;
}

} // namespace

// The graph editor's copy, add, delete and save, and the dialog as its function opens it.
class TestEditTrendGraphDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsFollowTheSeriesCount_data();
    void buttonsFollowTheSeriesCount();
    void addingTakesFirstDeviceAndPositionColour();
    void addingUpToFour();
    void deletingRemovesThatSeries();
    void saveWritesNewSeriesAndName();
    void editorChoiceIsSaved();
    void rolesAreShownOnly();
    void closeLeavesTheGraph();
    void noDevices();

private:
    std::shared_ptr<SavedTrendGraphModel> _graph;
};

void TestEditTrendGraphDialog::init() {
    // Replaces the device list for each test; noDevices overrides it with an empty one.
    const JsonDocumentPointer document = JsonDocument::parse(fixture("trend", "series_editor_devices.json"));
    bvxdata::bvxDevices = DeviceModel::listFromJson(document->root());
    bvxdata::bvxAccountRoles = roles();
}

void TestEditTrendGraphDialog::cleanup() {
    // Empty lists rather than null pointers, so anything still reading the globals sees no devices
    // or roles.
    bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
    bvxdata::bvxAccountRoles = bvxdata::makeList<BrenvoxRoleModel>();
}

void TestEditTrendGraphDialog::buttonsFollowTheSeriesCount_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("addShown");
    QTest::addColumn<bool>("deleteShown");
    QTest::addColumn<QStringList>("titles");
    // Add hides at four series; delete hides at one or none.
    QTest::newRow("four") << 4 << false << true
                          << QStringList{"Series 1", "Series 2", "Series 3", "Series 4"};
    QTest::newRow("three") << 3 << true << true << QStringList{"Series 1", "Series 2", "Series 3"};
    QTest::newRow("one") << 1 << true << false << QStringList{"Series 1"};
    QTest::newRow("none") << 0 << true << false << QStringList();
}

void TestEditTrendGraphDialog::buttonsFollowTheSeriesCount() {
    QFETCH(int, count);
    QFETCH(bool, addShown);
    QFETCH(bool, deleteShown);
    QFETCH(QStringList, titles);
    const auto graph = graphWith(count);
    EditTrendGraphDialogController controller(graph);
    QCOMPARE(controller.addShown(), addShown);
    // Enabled whenever devices exist, even when the button is hidden.
    QVERIFY(controller.addEnabled());
    QCOMPARE(controller.deleteShown(), deleteShown);
    QCOMPARE(::titles(*controller.series()), titles);
    // Every row starts collapsed and holds the copy's objects, never the graph's own.
    for (int row = 0; row < count; ++row) {
        QVERIFY(!controller.series()->isExpanded(row));
        // The rows edit the copy, not the graph.
        QVERIFY(controller.series()->seriesAt(row) != graph->seriesList[row]);
        QVERIFY(controller.series()->seriesAt(row) == controller.copy().seriesList[row]);
    }
    // Deleting the only series is refused like the hidden button.
    controller.deleteSeries(0);
    // One series stays at 1 and none stays 0 via max; otherwise one goes, e.g. 4 leaves 3.
    QCOMPARE(controller.series()->rowCount(), count == 1 ? 1 : std::max(0, count - 1));
}

void TestEditTrendGraphDialog::addingTakesFirstDeviceAndPositionColour() {
    EditTrendGraphDialogController controller(graphWith(2));
    QSignalSpy countChanged(&controller, &EditTrendGraphDialogController::seriesCountChanged);
    // Appends to the copy and signals the count change exactly once.
    controller.addSeries();
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(controller.copy().seriesList.size(), size_t(3));
    // The first device is a KV device: its first channel by slot.
    QCOMPARE(valuesOf(controller.copy().seriesList).back(), (SeriesValues{101, 3, orange}));
    QCOMPARE(controller.series()->rowCount(), 3);
    QCOMPARE(controller.series()->seriesAt(2), controller.copy().seriesList.back());
}

// From none to four, each in its position's colour; then the plus button goes and adding does nothing.
void TestEditTrendGraphDialog::addingUpToFour() {
    EditTrendGraphDialogController controller(graphWith(0));
    // Five calls: the fifth finds four series and does nothing.
    for (int i = 0; i < 5; ++i)
        controller.addSeries();
    QCOMPARE(valuesOf(controller.copy().seriesList),
             (std::vector<SeriesValues>{{101, 3, blue}, {101, 3, green}, {101, 3, orange}, {101, 3, red}}));
    QVERIFY(!controller.addShown());
    QVERIFY(controller.deleteShown());
}

void TestEditTrendGraphDialog::deletingRemovesThatSeries() {
    EditTrendGraphDialogController controller(graphWith(3));
    TrendSeriesRowModel& rows = *controller.series();
    const auto first = rows.seriesAt(0);
    const auto third = rows.seriesAt(2);
    TrendSeriesEditState* thirdEditor = rows.editorAt(2);
    rows.setExpanded(2, true);

    // Rows after the deleted one move up keeping their editor objects and expanded state; only
    // their titles renumber.
    controller.deleteSeries(1);
    QCOMPARE(controller.copy().seriesList, (std::vector<std::shared_ptr<TrendSeriesModel>>{first, third}));
    QCOMPARE(titles(rows), (QStringList{"Series 1", "Series 2"}));
    QCOMPARE(rows.seriesAt(1), third);
    QCOMPARE(rows.editorAt(1), thirdEditor);
    QVERIFY(rows.isExpanded(1));
    QVERIFY(!rows.isExpanded(0));

    // With a fourth added, it takes the colour of its position, red.
    controller.addSeries();
    controller.addSeries();
    QCOMPARE(controller.copy().seriesList.back()->color, red);
}

void TestEditTrendGraphDialog::saveWritesNewSeriesAndName() {
    const auto graph = graphWith(2);
    const auto before = graph->seriesList;
    EditTrendGraphDialogController controller(graph);
    QCOMPARE(controller.name(), QStringLiteral("Reservoir quality"));
    controller.setName(QStringLiteral("Chlorine week"));
    controller.addSeries();
    // Writes back the name and the copy's series.
    controller.save();

    QCOMPARE(graph->name, QStringLiteral("Chlorine week"));
    QCOMPARE(valuesOf(graph->seriesList),
             (std::vector<SeriesValues>{{103, 7, blue}, {103, 8, green}, {101, 3, orange}}));
    // Saved series are fresh objects, distinct both from the copy's and from the graph's previous
    // ones.
    for (size_t i = 0; i < graph->seriesList.size(); ++i) {
        QVERIFY(graph->seriesList[i] != controller.copy().seriesList[i]);
        if (i < before.size())
            QVERIFY(graph->seriesList[i] != before[i]);
    }
    // The old series objects are as they were.
    QCOMPARE(valuesOf(before), (std::vector<SeriesValues>{{103, 7, blue}, {103, 8, green}}));
    // Fields the dialog doesn't edit keep their values after save.
    QCOMPARE(graph->id, qint64(2));
    QCOMPARE(graph->accountId, qint64(7));
    QCOMPARE(graph->editRoleId, qint64(3));
    QCOMPARE(graph->viewRoleId, qint64(4));
    QCOMPARE(graph->createdByUserId, qint64(12));
}

// Another device chosen, the channel drop-down untouched: that device with its first channel is saved.
void TestEditTrendGraphDialog::editorChoiceIsSaved() {
    const auto graph = graphWith(1);
    EditTrendGraphDialogController controller(graph);
    TrendSeriesEditState* editor = controller.series()->editorAt(0);
    // Device 103, the graph's first series, is at index 1 in the editor's device list.
    QCOMPARE(editor->deviceIndex(), 1);
    editor->chooseDevice(2);
    // Choosing a device changes only the copy until save.
    QCOMPARE(graph->seriesList[0]->deviceId, qint64(103));
    controller.save();
    // Device 104 with its first channel, 41, is saved; the colour stays blue.
    QCOMPARE(valuesOf(graph->seriesList), (std::vector<SeriesValues>{{104, 41, blue}}));
}

void TestEditTrendGraphDialog::rolesAreShownOnly() {
    const auto graph = graphWith(1);
    graph->viewRoleId = 4;
    graph->editRoleId = 99;
    EditTrendGraphDialogController controller(graph);
    QCOMPARE(controller.roleNames(), (QStringList{"Admin", "Viewer", "Editor"}));
    // viewRoleId 4 is found at index 1; editRoleId 99 is in no role, so -1.
    QCOMPARE(controller.viewRoleIndex(), 1);
    QCOMPARE(controller.editRoleIndex(), -1);
    controller.setViewRoleIndex(0);
    controller.setEditRoleIndex(2);
    // Role choices are not written back: both ids stay as they were.
    controller.save();
    QCOMPARE(graph->viewRoleId, qint64(4));
    QCOMPARE(graph->editRoleId, qint64(99));
}

// Opened through its function: modal, not dismissible; "Close" resumes the caller with the graph as it was.
void TestEditTrendGraphDialog::closeLeavesTheGraph() {
    ScriptedDialogPresenter presenter;
    const auto graph = graphWith(2);
    const auto before = graph->seriesList;
    bool resumed = false;
    // The coroutine runs at once up to its co_await, so the dialog request exists with no waiting.
    auto task = [](std::shared_ptr<SavedTrendGraphModel> graph, bool& resumed) -> QCoro::Task<> {
        co_await showEditTrendGraphDialog(graph);
        resumed = true;
    }(graph, resumed);
    QCOMPARE(presenter.requests().size(), 1);
    const DialogRequest& request = presenter.requests().first();
    QCOMPARE(request.kind, DialogKind::EditTrendGraph);
    QVERIFY(!request.dismissible);
    auto* controller = qobject_cast<EditTrendGraphDialogController*>(request.controller.data());
    QVERIFY(controller);
    // Every edit here touches only the controller's copy.
    controller->setName(QStringLiteral("Renamed"));
    controller->addSeries();
    controller->series()->editorAt(0)->chooseDevice(3);
    controller->deleteSeries(1);
    QVERIFY(!resumed);

    // The resume may be queued, hence QTRY.
    QVERIFY(presenter.closeOpenDialog());
    QTRY_VERIFY(resumed);
    QCOMPARE(graph->name, QStringLiteral("Reservoir quality"));
    // Same series pointers as before, not just equal values.
    QCOMPARE(graph->seriesList, before);
    QCOMPARE(valuesOf(graph->seriesList), (std::vector<SeriesValues>{{103, 7, blue}, {103, 8, green}}));

    // No graph selected: nothing opens.
    bool resumedWithout = false;
    auto none = [](bool& resumed) -> QCoro::Task<> {
        // A null graph completes without opening anything, so resumption is immediate and the
        // request count stays 1.
        co_await showEditTrendGraphDialog(nullptr);
        resumed = true;
    }(resumedWithout);
    QVERIFY(resumedWithout);
    QCOMPARE(presenter.requests().size(), 1);
}

// An account without devices: the plus button shows but does nothing, the editors keep their numbers,
// and Save still writes the name and the series.
void TestEditTrendGraphDialog::noDevices() {
    bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
    const auto graph = graphWith(1);
    EditTrendGraphDialogController controller(graph);
    QVERIFY(controller.addShown());
    // Shown but disabled, and addSeries then leaves the count at 1.
    QVERIFY(!controller.addEnabled());
    controller.addSeries();
    QCOMPARE(controller.series()->rowCount(), 1);
    QVERIFY(!controller.series()->editorAt(0)->hasDevices());
    controller.setName(QStringLiteral("No devices"));
    controller.save();
    QCOMPARE(graph->name, QStringLiteral("No devices"));
    // The series keeps device 103, channel 7, though no device list exists to choose from.
    QCOMPARE(valuesOf(graph->seriesList), (std::vector<SeriesValues>{{103, 7, blue}}));
}

// A core application only; nothing here needs a GUI application.
QTEST_GUILESS_MAIN(TestEditTrendGraphDialog)
#include "test_edit_trend_graph_dialog.moc"
