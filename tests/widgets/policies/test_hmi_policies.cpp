// The HMI editing policies without a scene: moves, pans, the drop, the trend action and removal.
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bloc/trend/trend_bloc.h"
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/hmi_repository.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"
#include "widgets/hmi/hmi_draggable_menu_tiles.h"
#include "widgets/hmi/hmi_widget.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/recording_navigator.h"
#include "support/scripted_dialog_presenter.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>
#include <cmath>

// Registers QList<double> as a metatype so it can serve as a QTest data column in
// moveInEditMode_data.
Q_DECLARE_METATYPE(QList<double>)

namespace {

// A policy set on its own canvas, with one widget "w" when asked.
struct Canvas {
    // Members initialise in declaration order and context is built from policies, so policies must
    // stay declared before context.
    std::shared_ptr<HmiPolicySet> policies = std::make_shared<HmiPolicySet>();
    DiagramEditorContext context{policies};
    // addWidget fills this single model, so a second call would rewrite the same widget rather
    // than add another.
    std::shared_ptr<HmiWidgetModel> widget = std::make_shared<HmiWidgetModel>();

    std::shared_ptr<ComponentData> addWidget(QPointF position, const QString& type = "led_1") {
        widget->type = type;
        widget->xPos = position.x();
        widget->yPos = position.y();
        // The component always gets the id "w", the name every policy call in these tests
        // addresses.
        auto component = std::make_shared<ComponentData>(widget, QSizeF(150, 120), QSizeF(150, 120), type,
                                                         QStringLiteral("w"), position);
        context.canvasModel()->addComponent(component);
        return component;
    }
    void setView(QPointF position, double scale) {
        // Tests call setView before adding the widget and before spying on CanvasState::changed,
        // so the updates made here are never counted.
        auto& writer = context.canvasWriter().stateWriter;
        writer.setPosition(position);
        writer.setScale(scale);
        writer.updateCanvas();
    }
    // A one-pointer drag on the widget through the scene points given, from (100, 100).
    void dragWidget(const QList<QPointF>& points) {
        // Each point is an offset from the press at (100, 100); e.g. {14, 0} sends the update at
        // scene point (114, 100).
        const QPointF start(100, 100);
        policies->onComponentScaleStart(QStringLiteral("w"), {start, {}});
        for (const QPointF& point : points)
            policies->onComponentScaleUpdate(QStringLiteral("w"), {start + point, {}});
    }
};

} // namespace

class TestHmiPolicies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void moveInEditMode_data();
    void moveInEditMode();
    void panOutsideEditModeFollowsPointer();
    void dropSnapsToGrid_data();
    void dropSnapsToGrid();
    void dropOnUnsizedCanvasDoesNothing();
    void dropTitlesAreTheFourWithEqualChances();
    void trendGraphOfAPumpController();
    void trendGraphNamesChannelsAsTheTrendPageReads();
    void trendGraphSkipsWhatHasNoChannel();
    void removalAsksFirst_data();
    void removalAsksFirst();
    void optionsPostToTheEditor();

private:
    StandinServer _server;
    std::unique_ptr<HmiRepository> _repository;
};

void TestHmiPolicies::initTestCase() {
    // When useTestKeyring() is false, the server is not started and the route is not registered.
    if (!useTestKeyring())
        return;
    // The server listens once for the whole run; a zero return fails initialisation.
    QVERIFY(_server.listenOnLoopback() != 0);
    // The trend action navigates to /trend, so the route must be registered;
    // trendGraphOfAPumpController expects a push of page:/trend.
    NavigationService::instance().registerRoute(QStringLiteral("/trend"),
                                                QUrl(QStringLiteral("page:/trend")));
}

void TestHmiPolicies::init() {
    // Each case gets a fresh API client pointed at the server and a new repository; cleanup tears
    // both down again.
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _repository = std::make_unique<HmiRepository>();
}

void TestHmiPolicies::cleanup() {
    _repository.reset();
    // Secure storage is wiped after each case, so ids saved by one case (account 77, user 12)
    // cannot reach the next.
    awaitTask(SecureStorageService::instance().deleteAll());
    BrenvoxApiClient::resetForTests();
}

void TestHmiPolicies::moveInEditMode_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QList<double>>("pointerX"); // scene x of each update, from the press
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<bool>("saved"); // xPos and yPos were written

    // Expected positions are the multiples of 10 nearest the start plus the pointer offset divided
    // by the scale; e.g. (13, 27) plus 10 gives (23, 27), which lands on (20, 30). saved is false
    // only where the snapped position equals the start, as in the 4 px row. The step-back row
    // moves (6, 0) to (0, 0) and so is saved.
    QTest::newRow("14 px moves one step")
        << 1.0 << QPointF(0, 0) << QList<double>{14} << QPointF(10, 0) << true;
    QTest::newRow("6 more, 20 in all, moves another")
        << 1.0 << QPointF(0, 0) << QList<double>{14, 20} << QPointF(20, 0) << true;
    QTest::newRow("4 px moves nothing") << 1.0 << QPointF(0, 0) << QList<double>{4} << QPointF(0, 0) << false;
    QTest::newRow("20 screen px at scale 2 is 10 canvas px")
        << 2.0 << QPointF(30, 40) << QList<double>{20} << QPointF(40, 40) << true;
    QTest::newRow("off the grid lands on it at the first step")
        << 1.0 << QPointF(13, 27) << QList<double>{10} << QPointF(20, 30) << true;
    QTest::newRow("a step back that rounds to zero is +0")
        << 1.0 << QPointF(6, 0) << QList<double>{-10} << QPointF(0, 0) << true;
}

void TestHmiPolicies::moveInEditMode() {
    QFETCH(double, scale);
    QFETCH(QPointF, start);
    QFETCH(QList<double>, pointerX);
    QFETCH(QPointF, expected);
    QFETCH(bool, saved);
    Canvas canvas;
    // With isEditing set, a drag moves the widget; panOutsideEditModeFollowsPointer covers the
    // case without it.
    canvas.policies->isEditing = true;
    // The view offset (5, 7) gives the check below a value to compare, showing that a move leaves
    // it untouched.
    canvas.setView({5, 7}, scale);
    const auto component = canvas.addWidget(start);
    // addWidget filled xPos and yPos, so they are cleared here; afterwards has_value() shows
    // whether the move wrote them.
    canvas.widget->xPos.reset();
    canvas.widget->yPos.reset();
    // A move in edit mode must not emit CanvasState::changed, so the count is expected to stay at
    // zero.
    QSignalSpy canvasRebuilt(canvas.context.canvasState(), &CanvasState::changed);

    QList<QPointF> points;
    for (double x : pointerX)
        points.append({x, 0});
    canvas.dragWidget(points);

    QCOMPARE(component->position(), expected);
    QCOMPARE(canvas.widget->xPos.has_value(), saved);
    if (saved) {
        QCOMPARE(*canvas.widget->xPos, component->position().x());
        QCOMPARE(*canvas.widget->yPos, component->position().y());
        // A snap that rounds to -0 must be stored as +0. QCOMPARE alone would not catch this,
        // because -0 == +0.
        QVERIFY(!std::signbit(*canvas.widget->xPos));
    }
    QCOMPARE(canvas.context.canvasState()->position(), QPointF(5, 7)); // no pan in edit mode
    QCOMPARE(canvasRebuilt.count(), 0);
}

void TestHmiPolicies::panOutsideEditModeFollowsPointer() {
    Canvas canvas;
    canvas.setView({10, 20}, 2.0);
    const auto component = canvas.addWidget({30, 30});
    QSignalSpy canvasRebuilt(canvas.context.canvasState(), &CanvasState::changed);

    // The view starts at (10, 20) with scale 2, and the pointer goes through offsets (30, 15) and
    // then (45, 15).
    canvas.dragWidget({{30, 15}, {45, 15}});

    // (10, 20) plus the last offset (45, 15) gives (55, 35). The pan follows the pointer offset
    // unscaled even though the scale is 2.
    QCOMPARE(canvas.context.canvasState()->position(), QPointF(55, 35));
    // One changed signal per pointer update; the widget itself stays where it was placed.
    QCOMPARE(canvasRebuilt.count(), 2);
    QCOMPARE(component->position(), QPointF(30, 30));
}

void TestHmiPolicies::dropSnapsToGrid_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPointF>("corner"); // the feedback's top-left in the canvas item
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("(29, 31)") << 1.0 << QPointF(0, 0) << QPointF(29, 31) << QPointF(20, 40);
    QTest::newRow("(-9, 10)") << 1.0 << QPointF(0, 0) << QPointF(-9, 10) << QPointF(0, 20);
    // This row maps (140, 40) through the view offset (100, 0) and scale 2 to (20, 20). The (-9,
    // 10) row shows that a negative corner still gives a non-negative x.
    QTest::newRow("scale 2 at (100, 0)") << 2.0 << QPointF(100, 0) << QPointF(140, 40) << QPointF(20, 20);
}

void TestHmiPolicies::dropSnapsToGrid() {
    QFETCH(double, scale);
    QFETCH(QPointF, position);
    QFETCH(QPointF, corner);
    QFETCH(QPointF, expected);
    // The dropped model takes its account id from secure storage; 77 is checked below.
    awaitTask(SecureStorageService::instance().saveAccountId(77));
    Canvas canvas;
    canvas.setView(position, scale);
    // The canvas item stands 100 px into the scene: the drop point is mapped into it.
    QQuickItem root;
    QQuickItem canvasItem(&root);
    canvasItem.setPosition({100, 50});
    canvasItem.setSize({800, 600});
    // The drop reads the canvas item through this key; dropOnUnsizedCanvasDoesNothing shows that a
    // zero-size item makes it do nothing.
    canvas.context.canvasState()->setCanvasGlobalKey(&canvasItem);
    const auto selected = canvas.addWidget({0, 0});
    // A highlighted widget is already on the canvas, so the drop is tested with a selection
    // present.
    canvas.widget->setHighlighted(true);
    // widgetTypes()[5] is the tile whose model is expected to carry type pump_controller_1 below.
    auto tile = HmiDraggableMenuTiles::getMenuWidgetComponentData(WidgetFactory::widgetTypes()[5]);
    QSignalSpy dropped(&canvas.policies->hmiWidgetStream(), &HmiWidgetStream::widgetAdded);

    // The scene point is corner + (100, 50); mapping it into the canvas item at (100, 50) gives
    // back corner.
    canvas.policies->actions()->acceptDrop(tile.get(), corner + QPointF(100, 50));
    // QSignalSpy::wait only sees emissions made after it starts, so passing here shows widgetAdded
    // arrives after acceptDrop returns.
    QVERIFY(dropped.wait(5000));

    QCOMPARE(dropped.count(), 1);
    auto model = dropped.at(0).at(0).value<std::shared_ptr<HmiWidgetModel>>();
    QCOMPARE(QPointF(*model->xPos, *model->yPos), expected);
    QVERIFY(!std::signbit(*model->xPos));
    QCOMPARE(model->type, QStringLiteral("pump_controller_1"));
    QCOMPARE(model->accountId, 77);
    QCOMPARE(model->hmiId, -1);
    QVERIFY(!model->id && !model->deviceId && !model->scale);
    QVERIFY(model->tags && model->tags->empty());
    QVERIFY(HmiCanvasWidgetsPolicy::dropTitles.contains(*model->title));
    auto* wrapper = qobject_cast<HmiWidget*>(model->hmiWidget());
    QVERIFY(wrapper);
    // The wrapper exists but has not been built yet, and it already reports the pump controller's
    // five default tag names.
    QVERIFY(!wrapper->built());
    QCOMPARE(wrapper->defaultTags(), QStringList({"Run", "Running", "Speed Setpoint", "AHO", "Error"}));
    // The drop adds nothing to the canvas.
    QCOMPARE(canvas.context.canvasModel()->components().size(), size_t(1));

    // The model owns its wrapper, which holds no reference back: both go together.
    const QPointer<HmiWidget> watched = wrapper;
    const std::weak_ptr<HmiWidgetModel> weakModel = model;
    // The spy keeps a copy of the shared_ptr in its recorded arguments. Without clear(), the model
    // would outlive model.reset() and the expiry checks would fail.
    dropped.clear();
    model.reset();
    QVERIFY(weakModel.expired());
    QVERIFY(!watched);
}

void TestHmiPolicies::dropOnUnsizedCanvasDoesNothing() {
    Canvas canvas;
    QQuickItem canvasItem;
    // A default QQuickItem has zero size, which is the case this test covers.
    canvas.context.canvasState()->setCanvasGlobalKey(&canvasItem);
    auto tile = HmiDraggableMenuTiles::getMenuWidgetComponentData(WidgetFactory::widgetTypes()[0]);
    QSignalSpy dropped(&canvas.policies->hmiWidgetStream(), &HmiWidgetStream::widgetAdded);

    canvas.policies->actions()->acceptDrop(tile.get(), {20, 20});
    // Nothing may be emitted within 300 ms; the wait returning false is the pass.
    QVERIFY(!dropped.wait(300));
}

void TestHmiPolicies::dropTitlesAreTheFourWithEqualChances() {
    QMap<QString, int> seen;
    // 400 draws over four titles expect 100 each. The floor of 50 only catches a title drawn far
    // too rarely, not small deviations.
    for (int draw = 0; draw < 400; ++draw)
        ++seen[HmiCanvasWidgetsPolicy::drawTitle()];
    // QMap keys come back sorted, so this list is in alphabetical order, not draw order.
    QCOMPARE(seen.keys(), QStringList({"FlowRate", "Level", "Pressure", "Speed"}));
    for (int count : seen)
        QVERIFY2(count > 50, "a title far below its share of 100");
}

void TestHmiPolicies::trendGraphOfAPumpController() {
    // The graph's createdByUserId is read from secure storage, so it is saved first.
    awaitTask(SecureStorageService::instance().saveUserId(12));
    RecordingNavigator navigator;
    TrendBloc trend(*_repository);
    Canvas canvas;
    // The policy set holds a plain pointer to the bloc. trend is declared before canvas, so it is
    // destroyed after it and outlives every use.
    canvas.policies->trendBloc = &trend;
    canvas.policies->hmiModel = std::make_shared<HmiModel>();
    canvas.policies->hmiModel->accountId = 5;
    canvas.policies->hmiModel->editRoleId = 6;
    canvas.policies->hmiModel->viewRoleId = 7;
    canvas.addWidget({0, 0}, QStringLiteral("pump_controller_1"));
    canvas.widget->title = QStringLiteral("Lift pump");
    canvas.widget->deviceId = 9;
    // There are five tags on channels 21 to 25, but the checks below expect series only for
    // channels 21 to 24.
    canvas.widget->tags = std::vector<TagModel>(5);
    for (qint64 index = 0; index < 5; ++index)
        (*canvas.widget->tags)[size_t(index)].channelId = 21 + index;
    QSignalSpy trendStates(&trend, &BlocBase::stateChanged);

    canvas.policies->actions()->showTrend(QStringLiteral("w"));
    // QTRY_ is needed because the navigation happens after showTrend returns.
    QTRY_COMPARE(navigator.moves, QStringList({"push page:/trend"}));

    const auto graph = trend.selectedGraph;
    QVERIFY(graph);
    QCOMPARE(graph->id, -1);
    QCOMPARE(graph->name, QStringLiteral("Lift pump"));
    QCOMPARE(graph->accountId, 5);
    QCOMPARE(graph->editRoleId, 6);
    QCOMPARE(graph->viewRoleId, 7);
    QCOMPARE(graph->createdByUserId, 12);
    QCOMPARE(graph->seriesList.size(), size_t(4));
    // Series colours are expected in this order by series position.
    const QList<QRgb> colors{0xFF2196F3, 0xFF4CAF50, 0xFFFF9800, 0xFFF44336};
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(graph->seriesList[size_t(index)]->deviceId, 9);
        QCOMPARE(graph->seriesList[size_t(index)]->channelId, 21 + index);
        QCOMPARE(graph->seriesList[size_t(index)]->color.rgba(), colors[index]);
    }
    // The bloc returns to its uninitialized state; the next check shows the selection survives
    // that.
    QTRY_VERIFY(std::holds_alternative<TrendUnitializedState>(trend.state()));
    QCOMPARE(trend.selectedGraph, graph); // posted without clearing the selection
}

void TestHmiPolicies::trendGraphSkipsWhatHasNoChannel() {
    HmiWidgetModel widget;
    widget.deviceId = 3;
    // Tag 1 keeps no channel id, so series come only from tags 0 and 2.
    widget.tags = std::vector<TagModel>(3);
    (*widget.tags)[0].channelId = 4;
    (*widget.tags)[2].channelId = 8;

    const auto graph = HmiWidgetDecoratorsPolicy::trendGraphOf(widget, nullptr, 0);
    QCOMPARE(graph->seriesList.size(), size_t(2));
    QCOMPARE(graph->seriesList[1]->channelId, 8);
    // Channel 8 is the second series and gets the second colour: colours follow series position,
    // not tag position.
    QCOMPARE(graph->seriesList[1]->color.rgba(), 0xFF4CAF50); // the second series' colour

    // Without a device id no series are made at all, even though two tags have channels.
    widget.deviceId.reset();
    QVERIFY(HmiWidgetDecoratorsPolicy::trendGraphOf(widget, nullptr, 0)->seriesList.empty());
}

// A tag names its channel by slot; the series names it as the trend page reads the device: by slot for
// "KV" and "DAXO" devices, by database id for the others. A slot the device lacks stays as it is.
void TestHmiPolicies::trendGraphNamesChannelsAsTheTrendPageReads() {
    for (const auto& [partNumber, expected] : std::vector<std::pair<QString, QList<qint64>>>{
             {QStringLiteral("DAXO-8"), {1, 2, 9}}, {QStringLiteral("QM-4"), {1031, 1032, 9}}}) {
        DeviceModel device;
        device.id = 103;
        device.partNumber = partNumber;
        // emplace makes the optional channel list present before channels are pushed into it.
        device.channels.emplace();
        for (const qint64 slot : {1, 2}) {
            auto channel = std::make_shared<ChannelModel>();
            channel->id = 1030 + slot;
            channel->channelId = QString::number(slot);
            device.channels->push_back(channel);
        }
        HmiWidgetModel widget;
        widget.deviceId = 103;
        widget.tags = std::vector<TagModel>(3);
        (*widget.tags)[0].channelId = 1;
        (*widget.tags)[1].channelId = 2;
        (*widget.tags)[2].channelId = 9;
        const auto graph = HmiWidgetDecoratorsPolicy::trendGraphOf(widget, nullptr, 0, &device);
        QList<qint64> channels;
        for (const auto& series : graph->seriesList)
            channels.append(series->channelId);
        QCOMPARE(channels, expected);
    }
}

void TestHmiPolicies::removalAsksFirst_data() {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Delete") << true;
    QTest::newRow("Cancel") << false;
}

void TestHmiPolicies::removalAsksFirst() {
    QFETCH(bool, deleted);
    ScriptedDialogPresenter dialogs;
    // A scripted true answers the confirmation as Delete; nullopt closes it without a result,
    // which must act as Cancel.
    dialogs.scriptResult(deleted ? std::optional<QVariant>(true) : std::nullopt);
    Canvas canvas;
    canvas.addWidget({0, 0});
    canvas.policies->hmiModel = std::make_shared<HmiModel>();
    auto other = std::make_shared<HmiWidgetModel>();
    // The removed widget is second in the list, so widgets[0] stays other in both rows.
    canvas.policies->hmiModel->widgets = {other, canvas.widget};

    canvas.policies->actions()->remove(QStringLiteral("w"));
    // QTRY_ is needed because the dialog request is made after remove returns; the confirmation
    // must not be dismissible.
    QTRY_COMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests()[0].kind, DialogKind::HmiConfirmDeleteWidget);
    QVERIFY(!dialogs.requests()[0].dismissible);
    // One more event pass lets whatever the answer queued run before the canvas and model are
    // checked.
    QCoreApplication::processEvents();

    // On Delete, both the canvas component and the HMI model's entry go; on Cancel, both remain.
    QCOMPARE(canvas.context.canvasModel()->getComponent(QStringLiteral("w")) == nullptr, deleted);
    QCOMPARE(canvas.policies->hmiModel->widgets.size(), size_t(deleted ? 1 : 2));
    QCOMPARE(canvas.policies->hmiModel->widgets[0], other);
    QVERIFY(_server.requests().isEmpty()); // saved with the editor's Save, not here
}

void TestHmiPolicies::optionsPostToTheEditor() {
    HmiEditBloc editor(*_repository);
    Canvas canvas;
    canvas.policies->hmiEditBloc = &editor;
    const auto component = canvas.addWidget({0, 0});

    // openProperties posts to the editor bloc. The resulting state carries the very component and
    // model objects, compared by pointer.
    canvas.policies->actions()->openProperties(QStringLiteral("w"));
    QTRY_VERIFY(std::holds_alternative<HmiOpenWidgetDialogState>(editor.state()));
    QCOMPARE(std::get<HmiOpenWidgetDialogState>(editor.state()).componentData, component);
    QCOMPARE(std::get<HmiOpenWidgetDialogState>(editor.state()).widgetModel, canvas.widget);

    // changeSetpoints leads to the command dialog state, which is checked only for the widget
    // model.
    canvas.policies->actions()->changeSetpoints(QStringLiteral("w"));
    QTRY_VERIFY(std::holds_alternative<HmiOpenCommandDialogState>(editor.state()));
    QCOMPARE(std::get<HmiOpenCommandDialogState>(editor.state()).widgetModel, canvas.widget);
}

QTEST_GUILESS_MAIN(TestHmiPolicies)
#include "test_hmi_policies.moc"
