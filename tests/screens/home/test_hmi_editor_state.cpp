#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/canvas_model.h"
#include "canvas/canvas_context/canvas_state.h"
#include "canvas/canvas_context/component_data.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "core/ui/dialog_host.h"
#include "core/ui/toast_service.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_view.h"
#include "screens/home/hmi_editor_state.h"
#include "services/lifecycle_service.h"
#include "widgets/hmi/hmi_widget.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

#include "bloc/hmi_edit/hmi_edit_test_support.h"
#include "support/log_capture.h"
#include "support/scripted_dialog_presenter.h"

using namespace hmi_edit_test;

namespace {

// The roles of the test HMIs: modify 2, edit 3.
constexpr qint64 modifyRole = 2;
constexpr qint64 editRole = 3;

void holdRoles(std::initializer_list<qint64> ids) {
    auto roles = bvxdata::makeList<BrenvoxRoleModel>();
    for (const qint64 id : ids)
        roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, QStringLiteral("role")}));
    bvxdata::bvxUserRoles = roles;
}

QStringList toastTitles() {
    QStringList titles;
    ToastListModel* toasts = ToastService::instance().toasts();
    for (int row = 0; row < toasts->rowCount(); ++row)
        titles.append(toasts->data(toasts->index(row), ToastListModel::TitleRole).toString());
    return titles;
}

QString widgetsJson(const HmiModel& hmi) {
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const auto& widget : hmi.widgets)
        widgets.push_back(widget->toJson());
    return QString::fromStdString(widgets.dump());
}

int toastsStartingWith(const QString& start) {
    int count = 0;
    for (const QString& title : toastTitles())
        count += title.startsWith(start) ? 1 : 0;
    return count;
}

// A widget's view as the refresh sees it: takes its values into the model, as the real one does.
class ValuesView : public QObject, public HmiWidgetView {
    Q_OBJECT
    Q_INTERFACES(HmiWidgetView)

public:
    explicit ValuesView(std::shared_ptr<HmiWidgetModel> model) : _model(std::move(model)) {
        _model->setHmiWidget(this);
    }

    void pushUpdate(const std::vector<HmiWidgetValueModel>& values) override { _model->setValues(values); }

private:
    std::shared_ptr<HmiWidgetModel> _model;
};

QByteArray valuesOf(std::initializer_list<qint64> widgetIds) {
    QByteArrayList values;
    for (const qint64 id : widgetIds)
        values.append(QByteArray(R"({"widgetId": )") + QByteArray::number(id) +
                      R"(, "accountId": 1, "value": 7, "timestamp": "2024-03-01T10:00:00Z", "deviceId": 102,)"
                      R"( "channelId": 1})");
    return '[' + values.join(',') + ']';
}

QString deniedRole(const DialogRequest& request) {
    return request.kind == DialogKind::RolePermissionDenied ? request.properties.value("roleName").toString()
                                                            : QString();
}

} // namespace

// The editor's controller without a scene: a window of 1240 x 840 stands for the view, the state holder
// talks to the stand-in, dialogs are scripted and the configuration dialog is recorded.
class TestHmiEditorState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savedHmiRefreshesAtOnceUnsavedNever();
    void ticksRefreshOnlyASavedHmi();
    void pauseStopsAndResumeRefreshesAtOnce();
    void loadDrawsOneComponentPerWidgetAndFits();
    void saveToastsAndEndsInViewing_data();
    void saveToastsAndEndsInViewing();
    void saveWithoutHmiPostsNothing();
    void commandFailureToastsMarksThenViews();
    void commandSuccessTracksTheStatuses();
    void refusedEditModeNamesTheRoleAndViews();
    void dropAsksForTheConfigurationWhenAllowed_data();
    void dropAsksForTheConfigurationWhenAllowed();
    void propertiesOpenTheDialogThenComplete();
    void addedWidgetGetsTheNextIdAndEditingStays();
    void discardRestoresTheLayout_data();
    void discardRestoresTheLayout();
    void noAndDismissalKeepEditing_data();
    void noAndDismissalKeepEditing();
    void saveEndsTheSnapshot();
    void dropAfterDisposalReachesNobody();
    void commandMarksOnlyItsOwnWidget();
    void commandInEditingModeKeepsEditing_data();
    void commandInEditingModeKeepsEditing();
    void savedHmiLosesItsSnapshotAfterATabChange();
    void discardTakesBackWhatCameWithoutSnapshot_data();
    void discardTakesBackWhatCameWithoutSnapshot();
    void canvasTakesNoEditWhileSaving();
    void staleValuesAreMarkedAndToastedOnce();

private:
    void makeEditor(bool attached = true);
    // Loads and, for a saved HMI, waits for the load's refresh to end.
    void loadSettled(std::shared_ptr<HmiModel> hmi);
    int mark() const { return int(_states->states.size()); }
    // The state was reached after the mark.
    bool reached(int from, const QString& state);
    bool waitForMode(HmiEditorState::Mode mode);
    void enterEditing();
    int valueReads(qint64 hmiId) const;
    std::shared_ptr<HmiModel> twoWidgetHmi(qint64 id = 5) const;

    StandinSession _session;
    std::unique_ptr<ScriptedDialogPresenter> _dialogs;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<HmiEditorState> _editor;
    std::unique_ptr<Recorder> _states;
    QList<std::pair<std::shared_ptr<HmiWidgetModel>, std::shared_ptr<ComponentData>>> _configDialogs;
};

void TestHmiEditorState::initTestCase() {
    QVERIFY2(StandinSession::hasSecretService(),
             "Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
}

void TestHmiEditorState::init() {
    QVERIFY(_session.start());
    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(200, "[]"));
    _session.server->setAnswer("GET", "mobile/hmi/6/values", jsonAnswer(200, "[]"));
    _dialogs = std::make_unique<ScriptedDialogPresenter>();
    ToastService::instance().clear();
    holdRoles({modifyRole, editRole});
    bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
    _window = std::make_unique<QQuickWindow>();
    _window->resize(1240, 840);
    _configDialogs.clear();
}

void TestHmiEditorState::cleanup() {
    _states.reset();
    _editor.reset();
    // Calls still under way end before the REST client goes.
    QTest::qWait(300);
    _window.reset();
    _dialogs.reset();
    ToastService::instance().clear();
    bvxdata::clearAll();
    _session.stop();
}

void TestHmiEditorState::makeEditor(bool attached) {
    _editor = std::make_unique<HmiEditorState>();
    _editor->configDialog = [this](HmiEditBloc&, std::shared_ptr<HmiWidgetModel> widget,
                                   std::shared_ptr<ComponentData> component) -> QCoro::Task<> {
        _configDialogs.append({std::move(widget), std::move(component)});
        co_return;
    };
    _states = std::make_unique<Recorder>(_editor->editBloc());
    if (attached) {
        _editor->attachView(_window->contentItem());
        QVERIFY(waitForMode(HmiEditorState::Mode::Viewing));
    }
}

void TestHmiEditorState::loadSettled(std::shared_ptr<HmiModel> hmi) {
    const qint64 id = hmi->id;
    const int reads = id == -1 ? 0 : valueReads(id);
    awaitTask(_editor->loadHmi(std::move(hmi)));
    if (id == -1)
        return;
    QVERIFY(_session.waitForRequests("GET", QStringLiteral("mobile/hmi/%1/values").arg(id), reads + 1));
    QTRY_VERIFY(!_editor->editBloc().stateBeforeRefresh() &&
                _editor->mode() != HmiEditorState::Mode::Refreshing);
}

bool TestHmiEditorState::reached(int from, const QString& state) {
    return QTest::qWaitFor([&] { return _states->states.mid(from).contains(state); }, 5000);
}

bool TestHmiEditorState::waitForMode(HmiEditorState::Mode mode) {
    return QTest::qWaitFor([&] { return _editor->mode() == mode; }, 5000);
}

void TestHmiEditorState::enterEditing() {
    const int from = mark();
    _editor->startEdit();
    QVERIFY(reached(from, "edit"));
    QTRY_VERIFY(_editor->policySet().isEditing);
}

int TestHmiEditorState::valueReads(qint64 hmiId) const {
    return int(_session.requestsTo("GET", QStringLiteral("mobile/hmi/%1/values").arg(hmiId)).size());
}

std::shared_ptr<HmiModel> TestHmiEditorState::twoWidgetHmi(qint64 id) const {
    return hmiWithWidgets(id,
                          {widget(1, QStringLiteral("Flow"), id), widget(2, QStringLiteral("Level"), id)});
}

// A saved HMI shown with a context: one read at once and a running timer. An unsaved HMI: no read, and
// without a context none either.
void TestHmiEditorState::savedHmiRefreshesAtOnceUnsavedNever() {
    makeEditor(false);
    _editor->setRefreshIntervalMs(3600000);
    awaitTask(_editor->loadHmi(twoWidgetHmi(5)));
    _editor->attachView(_window->contentItem());
    awaitTask(_editor->loadHmi(twoWidgetHmi(-1)));
    QTest::qWait(300);
    QCOMPARE(valueReads(5), 0);
    QVERIFY(!_editor->refreshTimerActive());

    awaitTask(_editor->loadHmi(twoWidgetHmi(6)));
    QVERIFY(_session.waitForRequests("GET", "mobile/hmi/6/values", 1));
    QTest::qWait(300);
    QCOMPARE(valueReads(6), 1);
    QVERIFY(_editor->refreshTimerActive());
}

// Ticks read the HMI shown at that moment; while an unsaved one is shown they read nothing and the
// timer goes on.
void TestHmiEditorState::ticksRefreshOnlyASavedHmi() {
    makeEditor();
    _editor->setRefreshIntervalMs(150);
    awaitTask(_editor->loadHmi(twoWidgetHmi(5)));
    QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", 3));

    awaitTask(_editor->loadHmi(twoWidgetHmi(-1)));
    // A refresh posted by the last tick before the load may still be under way.
    QTest::qWait(300);
    QTRY_VERIFY(!_editor->editBloc().stateBeforeRefresh());
    const int before = valueReads(5);
    QTest::qWait(600);
    QCOMPARE(valueReads(5), before);
    QVERIFY(_editor->refreshTimerActive());
}

void TestHmiEditorState::pauseStopsAndResumeRefreshesAtOnce() {
    makeEditor();
    _editor->setRefreshIntervalMs(200);
    awaitTask(_editor->loadHmi(twoWidgetHmi(5)));
    QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", 1));

    LifecycleService::instance().handleVisibility(QWindow::Minimized);
    QVERIFY(!_editor->refreshTimerActive());
    QTest::qWait(50);
    const int paused = valueReads(5);
    QTest::qWait(500);
    QCOMPARE(valueReads(5), paused);

    _editor->setRefreshIntervalMs(3600000);
    LifecycleService::instance().handleVisibility(QWindow::Windowed);
    QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", paused + 1));
    QVERIFY(_editor->refreshTimerActive());
    QTest::qWait(200);
    QCOMPARE(valueReads(5), paused + 1);
}

// Each widget is a component with the list index as id, its place and its kind's size; the load zooms
// to fit and says so.
void TestHmiEditorState::loadDrawsOneComponentPerWidgetAndFits() {
    makeEditor();
    auto hmi = twoWidgetHmi(-1);
    hmi->widgets[0]->xPos = 0.0;
    hmi->widgets[0]->yPos = 0.0;
    hmi->widgets[0]->type = QStringLiteral("unknown_kind"); // 150 x 100
    hmi->widgets[1]->xPos = 850.0;
    hmi->widgets[1]->yPos = 500.0;
    hmi->widgets[1]->type = QStringLiteral("unknown_kind");
    LogCapture log(QStringLiteral("ZoomToFit: "));
    awaitTask(_editor->loadHmi(hmi));

    const auto& components = _editor->diagramEditorContext()->canvasModel()->components();
    QCOMPARE(components.size(), std::size_t(2));
    QCOMPARE(components[1]->id(), QStringLiteral("1"));
    QCOMPARE(components[1]->position(), QPointF(850, 500));
    QCOMPARE(components[1]->size(), QSizeF(150, 100));
    QCOMPARE(components[1]->dynamicData(), hmi->widgets[1]);
    QCOMPARE(log.lines(), QStringList{QStringLiteral("ZoomToFit: viewport=1240.0x840.0 canvas=1200x800 "
                                                     "content=1000x600 scaled=840x504 target=0.840")});
    CanvasState* canvas = _editor->diagramEditorContext()->canvasState();
    QCOMPARE(canvas->scale(), 0.84);
    QCOMPARE(canvas->position(), QPointF(4, 4 + 0.1 * 600 * 0.84));
    QCOMPARE(bvxdata::currentHmi, hmi);
    QCOMPARE(_editor->policySet().hmiModel, hmi);
}

void TestHmiEditorState::saveToastsAndEndsInViewing_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toast");
    QTest::newRow("saved") << 200 << "Successfully saved HMI changes.";
    QTest::newRow("failed") << 500 << "Error saving HMI: Error: ";
}

// The toast shows before viewing mode is asked for; a failed save keeps the edits.
void TestHmiEditorState::saveToastsAndEndsInViewing() {
    QFETCH(int, status);
    QFETCH(QString, toast);
    _session.server->setAnswer("PUT", "hmi/5", jsonAnswer(status, "{}"));
    makeEditor();
    loadSettled(twoWidgetHmi(5));
    enterEditing();
    _editor->policySet().hmiModel->widgets[0]->title = QStringLiteral("Moved on");
    QStringList toastsAtViewing;
    connect(&_editor->editBloc(), &BlocBase::stateChanged, this, [&] {
        if (std::holds_alternative<HmiEditNormalState>(_editor->editBloc().state()))
            toastsAtViewing = toastTitles();
    });
    _editor->save();
    QVERIFY(waitForMode(HmiEditorState::Mode::Viewing));
    QCOMPARE(toastsAtViewing.size(), 1);
    QVERIFY2(toastsAtViewing[0].startsWith(toast), qPrintable(toastsAtViewing[0]));
    QVERIFY(!_editor->policySet().isEditing);
    QCOMPARE(_editor->hmi()->widgets[0]->title.value_or(QString()), QStringLiteral("Moved on"));
    QCOMPARE(_session.requestsTo("PUT", "hmi/5").size(), 1);
}

// Editing mode can be entered before any HMI is shown: its save does nothing.
void TestHmiEditorState::saveWithoutHmiPostsNothing() {
    makeEditor();
    // The permission checks read the current HMI, which another page may have set.
    bvxdata::currentHmi = twoWidgetHmi(5);
    enterEditing();
    _editor->save();
    QTest::qWait(200);
    QCOMPARE(_editor->mode(), HmiEditorState::Mode::Editing);
    QCOMPARE(_session.requestsTo("PUT", "hmi").size() + _session.requestsTo("POST", "hmi").size(), 0);
}

void TestHmiEditorState::commandFailureToastsMarksThenViews() {
    _session.server->setAnswer("POST", "hmi/command", jsonAnswer(500, R"({"errorMsg":"down"})"));
    makeEditor();
    auto hmi = twoWidgetHmi(-1);
    awaitTask(_editor->loadHmi(hmi));
    std::optional<std::vector<HmiCommandStatus>> statusesAtViewing;
    QStringList toastsAtViewing;
    const int from = mark();
    connect(&_editor->editBloc(), &BlocBase::stateChanged, this, [&] {
        if (std::holds_alternative<HmiEditNormalState>(_editor->editBloc().state()) && mark() > from) {
            statusesAtViewing = hmi->widgets[1]->commandStatuses();
            toastsAtViewing = toastTitles();
        }
    });
    _editor->editBloc().add(HmiEditSendCommandEvent{{command(2, 1, 4.0)}, 2, hmi->widgets[1]});
    QTRY_VERIFY(statusesAtViewing.has_value());
    QCOMPARE(*statusesAtViewing, std::vector<HmiCommandStatus>{HmiCommandStatus::apiFailure});
    QCOMPARE(toastsAtViewing.size(), 1);
    QVERIFY2(toastsAtViewing[0].startsWith(QLatin1String("Command failed.  Error message is: ")),
             qPrintable(toastsAtViewing[0]));
    QVERIFY(!hmi->widgets[0]->commandStatuses());
}

// Unknown while in flight, one "inflight" per command written, then the statuses read; each status
// update ends in viewing mode.
void TestHmiEditorState::commandSuccessTracksTheStatuses() {
    _session.server->setAnswer("POST", "hmi/command", jsonAnswer(200, "[7001, 7002]"));
    _session.server->setAnswer("GET", "hmi/command/7001", jsonAnswer(200, "2"));
    _session.server->setAnswer("GET", "hmi/command/7002", jsonAnswer(200, "2"));
    makeEditor();
    _editor->editBloc().setStatusCheckIntervalMs(50);
    auto hmi = twoWidgetHmi(-1);
    awaitTask(_editor->loadHmi(hmi));
    QList<std::vector<HmiCommandStatus>> seen;
    connect(hmi->widgets[1]->notifier(), &HmiWidgetNotifier::changed, this, [&] {
        if (hmi->widgets[1]->commandStatuses() &&
            (seen.isEmpty() || seen.last() != *hmi->widgets[1]->commandStatuses()))
            seen.append(*hmi->widgets[1]->commandStatuses());
    });
    const int from = mark();
    _editor->editBloc().add(
        HmiEditSendCommandEvent{{command(2, 1, 4.0), command(2, 2, 5.0)}, 2, hmi->widgets[1]});
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(seen.size(), 3);
    using S = HmiCommandStatus;
    QCOMPARE(seen[0], std::vector<S>{S::unknown});
    QCOMPARE(seen[1], (std::vector<S>{S::inflight, S::inflight}));
    QCOMPARE(seen[2], (std::vector<S>{S::acknowledged, S::acknowledged}));
    QVERIFY(toastTitles().isEmpty());
}

void TestHmiEditorState::refusedEditModeNamesTheRoleAndViews() {
    holdRoles({editRole});
    makeEditor();
    awaitTask(_editor->loadHmi(twoWidgetHmi(-1)));
    const int from = mark();
    _editor->startEdit();
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(_dialogs->requests().size(), 1);
    QCOMPARE(deniedRole(_dialogs->requests()[0]), QStringLiteral("HMI Modify"));
    QCOMPARE(_states->states.mid(from), (QStringList{"edit", "normal"}));
    QVERIFY(!_editor->policySet().isEditing);
}

void TestHmiEditorState::dropAsksForTheConfigurationWhenAllowed_data() {
    QTest::addColumn<bool>("mayEdit");
    QTest::newRow("allowed") << true;
    QTest::newRow("refused") << false;
}

// A tile dropped on the canvas reaches the editor through the HMI's subscription. Refused, the access
// dialog names "HMI Edit" and editing goes on; allowed, the configuration dialog opens for a new widget.
void TestHmiEditorState::dropAsksForTheConfigurationWhenAllowed() {
    QFETCH(bool, mayEdit);
    holdRoles(mayEdit ? std::initializer_list<qint64>{modifyRole, editRole}
                      : std::initializer_list<qint64>{modifyRole});
    makeEditor();
    awaitTask(_editor->loadHmi(twoWidgetHmi(-1)));
    enterEditing();
    auto dropped = widget(0, QStringLiteral("New"), -1);
    const int from = mark();
    emit _editor->policySet().hmiWidgetStream().widgetAdded(dropped);

    QVERIFY(reached(from, "add New"));
    if (mayEdit) {
        QTRY_COMPARE(_configDialogs.size(), 1);
        QCOMPARE(_configDialogs[0].first, dropped);
        QVERIFY(!_configDialogs[0].second);
        QVERIFY(_dialogs->requests().isEmpty());
    } else {
        QVERIFY(reached(from + 1, "edit"));
        QTRY_COMPARE(_dialogs->requests().size(), 1);
        QCOMPARE(deniedRole(_dialogs->requests()[0]), QStringLiteral("HMI Edit"));
        QVERIFY(_configDialogs.isEmpty());
    }
    QCOMPARE(_editor->hmi()->widgets.size(), std::size_t(2));
}

// "Properties" opens the dialog on the widget and its component and completes at once, back to the
// mode it was asked in; the command dialog needs the modify role.
void TestHmiEditorState::propertiesOpenTheDialogThenComplete() {
    makeEditor();
    auto hmi = twoWidgetHmi(-1);
    awaitTask(_editor->loadHmi(hmi));
    enterEditing();
    const auto component = _editor->diagramEditorContext()->canvasModel()->components()[1];
    int from = mark();
    _editor->editBloc().add(HmiOpenWidgetDialogEvent{component, hmi->widgets[1]});
    QVERIFY(reached(from, "edit"));
    QCOMPARE(_states->states.mid(from), (QStringList{"widget dialog", "edit"}));
    QCOMPARE(_configDialogs.size(), 1);
    QCOMPARE(_configDialogs[0].first, hmi->widgets[1]);
    QCOMPARE(_configDialogs[0].second, component);

    holdRoles({editRole});
    from = mark();
    _editor->editBloc().add(HmiOpenCommandDialogEvent{component, hmi->widgets[1]});
    // Refused: the remembered editing mode comes back, whose check then refuses as well.
    QVERIFY(reached(from, "normal"));
    QCOMPARE(_states->states.mid(from), (QStringList{"command dialog", "edit", "normal"}));
    QTRY_COMPARE(_dialogs->requests().size(), 2);
    QCOMPARE(deniedRole(_dialogs->requests()[0]), QStringLiteral("HMI Modify"));
    QCOMPARE(_configDialogs.size(), 1);
}

// The new widget takes the HMI's account and id and one more than the largest id; the canvas shows it,
// and the reload's refresh ends in editing mode.
void TestHmiEditorState::addedWidgetGetsTheNextIdAndEditingStays() {
    makeEditor();
    auto hmi = hmiWithWidgets(5, {widget(1, "A"), widget(2, "B"), widget(7, "C")});
    loadSettled(hmi);
    enterEditing();
    const int readsBefore = valueReads(5);
    auto added = HmiWidgetModel::fromData(std::nullopt, 102, std::nullopt, std::nullopt, 1, 40.0, 60.0,
                                          std::vector<TagModel>{}, QStringLiteral("New"),
                                          QStringLiteral("text_box_1"));
    const int from = mark();
    _editor->editBloc().add(HmiEditAddWidgetDoneEvent{added});

    QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", readsBefore + 1));
    QVERIFY(reached(from, "refreshing"));
    QTRY_VERIFY(!_editor->editBloc().stateBeforeRefresh());
    QCOMPARE(_states->states.mid(from), (QStringList{"added New", "edit", "refreshing", "edit"}));
    QCOMPARE(added->id.value_or(0), qint64(8));
    QCOMPARE(added->hmiId.value_or(0), qint64(5));
    QCOMPARE(added->accountId.value_or(0), qint64(1));
    QCOMPARE(hmi->widgets.back(), added);
    QCOMPARE(_editor->diagramEditorContext()->canvasModel()->components().size(), std::size_t(4));
    QVERIFY(_editor->policySet().isEditing);
}

void TestHmiEditorState::discardRestoresTheLayout_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"moved", "added", "removed", "configured"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// "Yes" brings back the widgets as they were when editing began, redraws them and ends in viewing
// mode; each refresh in between kept the first snapshot.
void TestHmiEditorState::discardRestoresTheLayout() {
    QFETCH(QString, change);
    makeEditor();
    auto hmi = twoWidgetHmi(5);
    loadSettled(hmi);
    enterEditing();
    const QString original = widgetsJson(*hmi);

    if (change == QLatin1String("moved")) {
        hmi->widgets[0]->xPos = 300.0;
    } else if (change == QLatin1String("added")) {
        _editor->editBloc().add(HmiEditAddWidgetDoneEvent{widget(0, QStringLiteral("New"))});
        QTRY_COMPARE(hmi->widgets.size(), std::size_t(3));
        QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", 2));
        QTRY_VERIFY(!_editor->editBloc().stateBeforeRefresh() &&
                    _editor->mode() == HmiEditorState::Mode::Editing);
    } else if (change == QLatin1String("removed")) {
        hmi->widgets.erase(hmi->widgets.begin());
    } else {
        hmi->widgets[1]->title = QStringLiteral("Renamed");
        (*hmi->widgets[1]->tags).push_back(TagModel{});
    }
    QVERIFY(widgetsJson(*hmi) != original);

    const int reads = valueReads(5);
    _dialogs->scriptResult(QVariant(true));
    const int from = mark();
    _editor->cancelEdit();
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(widgetsJson(*hmi), original);
    QCOMPARE(_dialogs->requests().last().kind, DialogKind::HmiDiscardChanges);
    QVERIFY(_dialogs->requests().last().dismissible);
    QTRY_COMPARE(_editor->diagramEditorContext()->canvasModel()->components().size(), std::size_t(2));
    QCOMPARE(_editor->diagramEditorContext()->canvasModel()->components()[0]->dynamicData(), hmi->widgets[0]);
    QVERIFY(_session.waitForRequests("GET", "mobile/hmi/5/values", reads + 1));
    QTRY_VERIFY(!_editor->editBloc().stateBeforeRefresh());
    QCOMPARE(_editor->mode(), HmiEditorState::Mode::Viewing);
    QVERIFY(!_editor->policySet().isEditing);
}

void TestHmiEditorState::noAndDismissalKeepEditing_data() {
    QTest::addColumn<std::optional<QVariant>>("answer");
    QTest::newRow("no") << std::optional<QVariant>(false);
    QTest::newRow("dismissed") << std::optional<QVariant>();
}

// Both go back to editing with the edits; a later "Yes" still restores the layout from before the
// first edit, since neither retakes the snapshot.
void TestHmiEditorState::noAndDismissalKeepEditing() {
    QFETCH(std::optional<QVariant>, answer);
    makeEditor();
    auto hmi = twoWidgetHmi(-1);
    awaitTask(_editor->loadHmi(hmi));
    enterEditing();
    const QString original = widgetsJson(*hmi);
    hmi->widgets[0]->xPos = 300.0;

    _dialogs->scriptResult(answer);
    int from = mark();
    _editor->cancelEdit();
    QVERIFY(reached(from, "edit"));
    QCOMPARE(_states->states.mid(from), (QStringList{"verify cancel", "edit"}));
    QCOMPARE(hmi->widgets[0]->xPos.value_or(0.0), 300.0);
    QTRY_VERIFY(_editor->policySet().isEditing);

    hmi->widgets[1]->yPos = 500.0;
    _dialogs->scriptResult(QVariant(true));
    from = mark();
    _editor->cancelEdit();
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(widgetsJson(*hmi), original);
}

// A save ends the snapshot: a discard afterwards goes back to the saved layout.
void TestHmiEditorState::saveEndsTheSnapshot() {
    _session.server->setAnswer("PUT", "hmi/5", jsonAnswer(200, "{}"));
    makeEditor();
    auto hmi = twoWidgetHmi(5);
    loadSettled(hmi);
    enterEditing();
    hmi->widgets[0]->xPos = 300.0;
    int from = mark();
    _editor->save();
    QVERIFY(reached(from, "saved"));
    QVERIFY(reached(from, "normal"));
    const QString saved = widgetsJson(*hmi);

    enterEditing();
    hmi->widgets[0]->xPos = 600.0;
    _dialogs->scriptResult(QVariant(true));
    from = mark();
    _editor->cancelEdit();
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(widgetsJson(*hmi), saved);
}

// The HMI outlives the editor: gone, the editor leaves it without subscription or context, and a drop
// on the policy set's stream (still held by someone) reaches nobody.
void TestHmiEditorState::dropAfterDisposalReachesNobody() {
    makeEditor();
    auto hmi = twoWidgetHmi(-1);
    awaitTask(_editor->loadHmi(hmi));
    enterEditing();
    QCOMPARE(hmi->editorContext.data(), _editor.get());
    const std::shared_ptr<PolicySet> policies = _editor->diagramEditorContext()->sharedPolicySet();
    auto& stream = dynamic_cast<HmiPolicySet&>(*policies).hmiWidgetStream();

    _states.reset();
    _editor.reset();
    QVERIFY(!hmi->editorContext);
    QVERIFY(!hmi->widgetSubscription);
    emit stream.widgetAdded(widget(0, QStringLiteral("Late")));
    QTest::qWait(100);
    QVERIFY(_configDialogs.isEmpty());
    QVERIFY(_dialogs->requests().isEmpty());
    QCOMPARE(hmi->widgets.size(), std::size_t(2));
}

// Widget ids restart in every HMI: the marks of a command land on the widget it was sent for, whichever
// HMI is shown, and never on another HMI's widget of the same id.
void TestHmiEditorState::commandMarksOnlyItsOwnWidget() {
    _session.server->setAnswer("POST", "hmi/command", jsonAnswer(200, "[7001]"));
    _session.server->setAnswer("GET", "hmi/command/7001", jsonAnswer(200, "2", 200));
    makeEditor();
    _editor->editBloc().setStatusCheckIntervalMs(50);
    auto first = twoWidgetHmi(5);
    auto second = twoWidgetHmi(6);
    loadSettled(first);
    const int from = mark();
    _editor->editBloc().add(HmiEditSendCommandEvent{{command(2, 1, 4.0)}, 2, first->widgets[1]});
    QVERIFY(reached(from, "sent 2 [7001]"));
    loadSettled(second);
    QVERIFY(reached(from, "statuses 2 [7001] acknowledged"));
    QVERIFY(!second->widgets[1]->commandStatuses());
    QVERIFY(!second->widgets[0]->commandStatuses());
    QCOMPARE(first->widgets[1]->commandStatuses(),
             std::optional(std::vector<HmiCommandStatus>{HmiCommandStatus::acknowledged}));
    loadSettled(first);
    QCOMPARE(first->widgets[1]->commandStatuses(),
             std::optional(std::vector<HmiCommandStatus>{HmiCommandStatus::acknowledged}));
    QVERIFY(!first->widgets[0]->commandStatuses());
}

void TestHmiEditorState::commandInEditingModeKeepsEditing_data() {
    QTest::addColumn<int>("writeStatus");
    QTest::newRow("three status updates in flight") << 200;
    QTest::newRow("refused write") << 500;
}

// A command sent while editing leaves the editor editing: after the write, and after every status
// update of a batch that stays in flight.
void TestHmiEditorState::commandInEditingModeKeepsEditing() {
    QFETCH(int, writeStatus);
    _session.server->setAnswer("POST", "hmi/command", jsonAnswer(writeStatus, "[7001]"));
    _session.server->setAnswer("GET", "hmi/command/7001", jsonAnswer(200, "1"));
    makeEditor();
    _editor->editBloc().setStatusCheckIntervalMs(50);
    auto hmi = twoWidgetHmi(5);
    loadSettled(hmi);
    enterEditing();
    const int from = mark();
    _editor->editBloc().add(HmiEditSendCommandEvent{{command(2, 1, 4.0)}, 2, hmi->widgets[1]});
    if (writeStatus == 200) {
        QTRY_VERIFY(_states->states.mid(from).count("statuses 2 [7001] inflight") >= 3);
    } else {
        QTRY_VERIFY(_states->states.mid(from).join('|').contains("send failed 2"));
    }
    QTRY_COMPARE(_states->states.last(), QStringLiteral("edit"));
    QVERIFY2(!_states->states.mid(from).contains("normal"), qPrintable(_states->states.mid(from).join('|')));
    QCOMPARE(_editor->mode(), HmiEditorState::Mode::Editing);
    QVERIFY(_editor->policySet().isEditing);
}

// The save's answer drops the snapshot of the HMI saved, even when another is shown by then: a later
// discard on the saved HMI goes back to the saved layout, not to the one from before the save.
void TestHmiEditorState::savedHmiLosesItsSnapshotAfterATabChange() {
    _session.server->setAnswer("PUT", "hmi/5", jsonAnswer(200, "{}", 400));
    makeEditor();
    auto first = twoWidgetHmi(5);
    auto second = twoWidgetHmi(6);
    loadSettled(first);
    enterEditing();
    first->widgets[0]->xPos = 300.0;
    const QString saved = widgetsJson(*first);
    int from = mark();
    _editor->save();
    QVERIFY(reached(from, "saving"));
    loadSettled(second);
    QVERIFY(reached(from, "saved"));
    QVERIFY(waitForMode(HmiEditorState::Mode::Viewing));

    loadSettled(first);
    enterEditing();
    first->widgets[0]->xPos = 600.0;
    _dialogs->scriptResult(QVariant(true));
    from = mark();
    _editor->cancelEdit();
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(widgetsJson(*first), saved);
}

void TestHmiEditorState::discardTakesBackWhatCameWithoutSnapshot_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("an unsaved HMI opened while editing") << "unsaved";
    QTest::newRow("a widget dropped in viewing mode") << "dropped";
}

// "Yes" takes back every edit: those of an unsaved HMI opened while editing, and a widget dropped from a
// toolbox left open in viewing mode.
void TestHmiEditorState::discardTakesBackWhatCameWithoutSnapshot() {
    QFETCH(QString, change);
    makeEditor();
    loadSettled(twoWidgetHmi(5));
    std::shared_ptr<HmiModel> hmi = _editor->hmi();
    if (change == QLatin1String("unsaved")) {
        enterEditing();
        hmi = twoWidgetHmi(-1);
        awaitTask(_editor->loadHmi(hmi));
    }
    const QString original = widgetsJson(*hmi);
    if (change == QLatin1String("unsaved")) {
        hmi->widgets[0]->xPos = 300.0;
    } else {
        const int from = mark();
        _editor->editBloc().add(HmiEditAddWidgetDoneEvent{widget(0, QStringLiteral("New"))});
        QVERIFY(reached(from, "edit"));
        QTRY_COMPARE(hmi->widgets.size(), std::size_t(3));
        QTRY_VERIFY(!_editor->editBloc().stateBeforeRefresh() && _editor->policySet().isEditing);
    }
    QVERIFY(widgetsJson(*hmi) != original);

    _dialogs->scriptResult(QVariant(true));
    const int from = mark();
    _editor->cancelEdit();
    QVERIFY(reached(from, "normal"));
    QTRY_COMPARE(widgetsJson(*hmi), original);
}

// While the save runs the canvas takes no edit: the selection goes, a tap selects nothing and a drag
// pans instead of moving; the editor ends in viewing mode with nothing selected.
void TestHmiEditorState::canvasTakesNoEditWhileSaving() {
    _session.server->setAnswer("PUT", "hmi/5", jsonAnswer(200, "{}", 400));
    makeEditor();
    auto hmi = twoWidgetHmi(5);
    loadSettled(hmi);
    // Built views, whose selection marks their models.
    std::vector<std::unique_ptr<HmiWidget>> views;
    for (const auto& widget : hmi->widgets) {
        views.push_back(std::make_unique<HmiWidget>());
        views.back()->setModel(HmiWidgetModelRef(widget));
        views.back()->markBuilt();
    }
    enterEditing();
    HmiPolicySet& policies = _editor->policySet();
    const QString first = _editor->diagramEditorContext()->canvasModel()->components()[0]->id();
    const QString second = _editor->diagramEditorContext()->canvasModel()->components()[1]->id();
    policies.onComponentTap(first);
    QTRY_COMPARE(hmi->widgets[0]->highlighted(), std::optional(true));
    const QString saved = widgetsJson(*hmi);

    const int from = mark();
    _editor->save();
    QVERIFY(reached(from, "saving"));
    QVERIFY(!policies.isEditing);
    QTRY_VERIFY(!hmi->widgets[0]->highlighted().value_or(false));
    policies.onComponentTap(second);
    QTest::qWait(50);
    QVERIFY(!hmi->widgets[1]->highlighted().value_or(false));
    policies.onComponentScaleStart(first, ScaleStartDetails{QPointF(100, 100), QPointF(100, 100)});
    policies.onComponentScaleUpdate(first, ScaleUpdateDetails{QPointF(300, 260), QPointF(300, 260)});
    QCOMPARE(widgetsJson(*hmi), saved);

    QVERIFY(reached(from, "saved"));
    QVERIFY(waitForMode(HmiEditorState::Mode::Viewing));
    QCOMPARE(_session.requestsTo("PUT", "hmi/5").size(), 1);
    for (const auto& widget : hmi->widgets)
        QVERIFY(!widget->highlighted().value_or(false));
}

// A failed refresh marks every widget's values as old and shows one toast until a refresh succeeds; a
// good refresh clears the marks except for a widget its answer did not carry.
void TestHmiEditorState::staleValuesAreMarkedAndToastedOnce() {
    makeEditor();
    auto hmi = twoWidgetHmi(5);
    ValuesView firstView(hmi->widgets[0]);
    ValuesView secondView(hmi->widgets[1]);
    const QString toast = QStringLiteral("Live values could not be refreshed: ");
    const auto stale = [&hmi] {
        return QList<bool>{hmi->widgets[0]->valuesStale(), hmi->widgets[1]->valuesStale()};
    };
    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(200, valuesOf({1, 2})));
    loadSettled(hmi);
    QCOMPARE(stale(), (QList<bool>{false, false}));

    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(500, R"({"error":"down"})"));
    loadSettled(hmi);
    QCOMPARE(stale(), (QList<bool>{true, true}));
    QTRY_COMPARE(toastsStartingWith(toast), 1);
    loadSettled(hmi);
    QTest::qWait(100);
    QCOMPARE(toastsStartingWith(toast), 1);

    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(200, valuesOf({1, 2})));
    loadSettled(hmi);
    QCOMPARE(stale(), (QList<bool>{false, false}));
    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(200, valuesOf({1})));
    loadSettled(hmi);
    QCOMPARE(stale(), (QList<bool>{false, true}));

    // After a success, the next failure toasts again.
    _session.server->setAnswer("GET", "mobile/hmi/5/values", jsonAnswer(500, R"({"error":"down"})"));
    loadSettled(hmi);
    QTRY_COMPARE(toastsStartingWith(toast), 2);
}

QTEST_MAIN(TestHmiEditorState)
#include "test_hmi_editor_state.moc"
