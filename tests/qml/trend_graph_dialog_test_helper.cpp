/*
 * Seeds the global device and account-role caches, builds a saved trend graph and opens the graph
 * editor on it through a detached coroutine. QML then reads back the name and series of the same
 * graph object the editor was given, and whether the dialog has ended. open has to come first;
 * before it, the properties are empty and closed is false. finish empties both caches, and it also
 * runs from the destructor, so devices and roles set by one test do not stay in the caches after
 * the helper is destroyed.
 */
#include "trend_graph_dialog_test_helper.h"

#include "dialog_scene_test_helper.h"

#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "data/api/json_document.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "dialogs/show_edit_trendgraph_dialog.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include "support/fixtures.h"

// What the graph editor's view tests set up and read (module BrenvoxTrendGraphDialogTest, singleton
// TrendGraphDialogTest).
class TrendGraphDialogTestHelper : public DialogSceneTestHelper {
    Q_OBJECT
    Q_PROPERTY(bool closed READ closed)
    Q_PROPERTY(QString graphName READ graphName)
    // "deviceId/channelId/#aarrggbb" per series of the graph, in order.
    Q_PROPERTY(QStringList graphSeries READ graphSeries)

public:
    // Clears the global caches even if a test never called finish.
    ~TrendGraphDialogTestHelper() override { finish(); }

    bool closed() const { return _closed; }
    // An empty string before the first open.
    QString graphName() const { return _graph ? _graph->name : QString(); }
    QStringList graphSeries() const {
        QStringList list;
        if (_graph) {
            for (const auto& series : _graph->seriesList)
                list.append(QStringLiteral("%1/%2/%3")
                                .arg(series->deviceId)
                                .arg(series->channelId)
                                .arg(series->color.name(QColor::HexArgb)));
        }
        return list;
    }

    // The devices of the series editor's fixture (or none) and three roles, then the dialog on a graph of
    // the first `seriesCount` of four series, named "Reservoir quality".
    Q_INVOKABLE void open(int seriesCount, bool withDevices = true) {
        if (withDevices) {
            // The devices come from the trend fixture series_editor_devices.json, turned into the
            // device list from the parsed root.
            const JsonDocumentPointer document = JsonDocument::parse(
                fixture(QStringLiteral("trend"), QStringLiteral("series_editor_devices.json")));
            bvxdata::bvxDevices = DeviceModel::listFromJson(document->root());
        } else {
            bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
        }
        bvxdata::bvxAccountRoles = bvxdata::makeList<BrenvoxRoleModel>();
        // Pushed in the order 1, 4, 3, not sorted by id; ids 4 and 3 are the graph's view and edit
        // roles set below.
        for (const auto& [id, name] :
             std::vector<std::pair<qint64, QString>>{{1, "Admin"}, {4, "Viewer"}, {3, "Editor"}})
            bvxdata::bvxAccountRoles->push_back(
                std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, name}));

        _graph = std::make_shared<SavedTrendGraphModel>();
        _graph->name = QStringLiteral("Reservoir quality");
        _graph->id = 2;
        _graph->viewRoleId = 4;
        _graph->editRoleId = 3;
        const std::vector<std::tuple<qint64, qint64, QRgb>> all{
            {103, 7, 0xFF2196F3}, {103, 8, 0xFF4CAF50}, {101, 3, 0xFFFF9800}, {104, 41, 0xFFF44336}};
        // seriesCount is capped at four: 2 gives (103, 7) and (103, 8), 0 gives a graph with no
        // series, and 6 still gives four.
        for (int i = 0; i < seriesCount && i < int(all.size()); ++i) {
            auto series = std::make_shared<TrendSeriesModel>();
            series->deviceId = std::get<0>(all[i]);
            series->channelId = std::get<1>(all[i]);
            series->color = QColor::fromRgba(std::get<2>(all[i]));
            _graph->seriesList.push_back(series);
        }
        // Cleared before the dialog starts, so a closed flag from an earlier open does not carry
        // over.
        _closed = false;
        runDetached(watch(_graph), QStringLiteral("TrendGraphDialogTest"));
    }

    Q_INVOKABLE void finish() {
        bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
        bvxdata::bvxAccountRoles = bvxdata::makeList<BrenvoxRoleModel>();
    }

private:
    // Takes the graph by value, which keeps it alive across the await even if open replaces _graph
    // meanwhile.
    QCoro::Task<> watch(std::shared_ptr<SavedTrendGraphModel> graph) {
        co_await showEditTrendGraphDialog(graph);
        // Only the dialog of the latest open sets the flag: when an older dialog ends after open
        // ran again, _graph no longer matches and closed is left alone.
        if (graph == _graph)
            _closed = true;
    }

    std::shared_ptr<SavedTrendGraphModel> _graph;
    bool _closed = false;
};

// Each engine gets its own new helper.
void registerTrendGraphDialogTestHelper() {
    qmlRegisterSingletonType<TrendGraphDialogTestHelper>(
        "BrenvoxTrendGraphDialogTest", 1, 0, "TrendGraphDialogTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TrendGraphDialogTestHelper; });
}

#include "trend_graph_dialog_test_helper.moc"
