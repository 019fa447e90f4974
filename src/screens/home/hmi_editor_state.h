#pragma once

#include "bloc/hmi_edit/hmi_edit_state.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "widgets/hmi/policies/hmi_policy_actions.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountRepository;
class ComponentData;
class HmiEditBloc;
class HmiPolicySet;
class HmiRepository;
class HmiWidgetModel;
class UserRepository;
struct HmiModel;

// The logic of the HMI editor, the home page's body: the HMI shown on the canvas, the mode, the live
// refresh, the toolbox panel and the listener that turns the state holder's states into toasts, dialogs,
// permission checks, command-status indicators and the canvas's edit flag. The home page makes one and
// chooses the HMI through loadHmi; the view (HmiEditor.qml) attaches itself as the build context.
class HmiEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool toolboxOpen READ toolboxOpen NOTIFY toolboxOpenChanged)
    Q_PROPERTY(DiagramEditorContext* diagramEditorContext READ diagramEditorContext CONSTANT)
    Q_PROPERTY(HmiPolicyActions* policyActions READ policyActions CONSTANT)
    Q_PROPERTY(QString hmiName READ hmiName NOTIFY hmiLoaded)

public:
    // The state holder's states that the view tells apart.
    enum class Mode { Uninitialized, Viewing, Editing, Saving, Refreshing, Other };
    Q_ENUM(Mode)

    static constexpr int defaultRefreshIntervalMs = 60000;

    using ConfigDialog = std::function<QCoro::Task<>(HmiEditBloc&, std::shared_ptr<HmiWidgetModel>,
                                                     std::shared_ptr<ComponentData>)>;

    explicit HmiEditorState(QObject* parent = nullptr);
    // Disposal: stops the refresh and leaves the HMI shown without its subscription and editor context,
    // since the HMI objects belong to the home page's state holder and outlive the editor.
    ~HmiEditorState() override;

    Mode mode() const;
    bool toolboxOpen() const { return _toolboxOpen; }
    DiagramEditorContext* diagramEditorContext() const { return _diagramEditorContext; }
    HmiPolicyActions* policyActions() const;
    QString hmiName() const;
    const std::shared_ptr<HmiModel>& hmi() const { return _hmi; }
    HmiPolicySet& policySet() const { return *_policySet; }
    // Made on first use.
    HmiEditBloc& editBloc();
    QQuickItem* lastContext() const { return _lastContext; }
    bool refreshTimerActive() const { return _refreshTimer && _refreshTimer->isActive(); }

    // Takes effect at the next start of the refresh timer (tests shorten it).
    void setRefreshIntervalMs(int intervalMs) { _refreshIntervalMs = intervalMs; }
    // The widget configuration dialog; tests replace it.
    ConfigDialog configDialog;

    // Shows the HMI: links its tags, makes it the current HMI, restarts the refresh for a saved one with a
    // context, subscribes it to the drops and redraws the canvas, then zooms to fit. Never waits.
    QCoro::Task<> loadHmi(std::shared_ptr<HmiModel> hmi);

    // The view's build: remembers its item as the context when it differs, follows its window's
    // life-cycle, and moves a new state holder to viewing mode.
    Q_INVOKABLE void attachView(QQuickItem* context);
    Q_INVOKABLE void fitToScreen(QQuickItem* context);
    Q_INVOKABLE void startEdit();
    Q_INVOKABLE void cancelEdit();
    // Nothing without an HMI shown.
    Q_INVOKABLE void save();
    Q_INVOKABLE void openToolbox();
    Q_INVOKABLE void closeToolbox();

    // Paused stops the refresh; resumed restarts it with one refresh at once, when a context is known and
    // the page is on top.
    void onPaused();
    void onResumed();
    // Only the editor of the page on top of the route stack refreshes: covered, it stops; on top again, it
    // restarts with one refresh at once.
    void setOnTop(bool onTop);
    bool isOnTop() const { return _onTop && !_retired; }
    // The page left the route stack: no refresh starts again.
    void retire();

signals:
    void modeChanged();
    void toolboxOpenChanged();
    // After every load, also of the HMI already shown.
    void hmiLoaded();

private:
    // The widgets' JSON taken when editing began, for "Discard Changes".
    struct Snapshot {
        std::weak_ptr<HmiModel> hmi;
        QByteArray widgets;
    };

    // Listener (hmi_editor_listener.cpp).
    void _onStateChanged();
    QCoro::Task<> _listen(HmiEditState state);
    QCoro::Task<> _onAddWidgetAsked(std::shared_ptr<HmiWidgetModel> model);
    // The Properties and command dialogs: opened when granted, then the state holder is told at once.
    QCoro::Task<> _openDialogIfGranted(QString permissionKey, QString roleName,
                                       std::function<QCoro::Task<>()> open);
    QCoro::Task<> _onEditing();
    // After a command's answer or status: the mode the editor is in, viewing or editing.
    void _backToMode();
    void _leaveEditing();
    QCoro::Task<> _onVerifyCancel();
    QCoro::Task<bool> _granted(QString permissionKey, QString roleName);
    std::shared_ptr<HmiWidgetModel> _widgetById(qint64 id) const;
    void _addWidget(const std::shared_ptr<HmiWidgetModel>& widget);

    // Snapshots (hmi_editor_listener.cpp).
    Snapshot* _snapshotOf(const std::shared_ptr<HmiModel>& hmi);
    void _takeSnapshot();
    void _dropSnapshot(const std::shared_ptr<HmiModel>& hmi);
    bool _restoreSnapshot();

    void _startRefreshTimer();
    void _stopRefreshTimer();
    void _postRefresh();
    void _alignCanvasToTopLeft();
    void _redrawCanvas();

    std::shared_ptr<HmiPolicySet> _policySet;
    // Shared with the permission checks, so an editor that goes mid-check leaves them intact.
    std::shared_ptr<UserRepository> _users;
    std::shared_ptr<AccountRepository> _accounts;
    std::unique_ptr<HmiRepository> _repository;
    DiagramEditorContext* _diagramEditorContext;
    // After the repository: closed and gone before it.
    std::unique_ptr<HmiEditBloc> _editBloc;
    QPointer<QQuickItem> _lastContext;
    QPointer<QTimer> _refreshTimer;
    int _refreshIntervalMs = defaultRefreshIntervalMs;
    bool _onTop = true;
    bool _retired = false;
    // A saved HMI was loaded while the page was covered: its refresh starts when the page is on top.
    bool _refreshDeferred = false;
    std::shared_ptr<HmiModel> _hmi;
    bool _toolboxOpen = false;
    std::vector<Snapshot> _snapshots;
};
