#pragma once

#include "core/ui/app_error_presentation.h"
#include "screens/home/hmi_tab_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class AccountRepository;
class HmiBloc;
class HmiEditorState;
struct HmiModel;
class UserRepository;

// The logic of the home page: which view the application's HmiBloc state calls for, the loading step,
// the HMI tabs, and the listener's side effects. Every home page on the route stack follows the one
// bloc, but only the page nearest the top loads HMIs into its editor, checks the create permission,
// opens the new-HMI dialog and shows toasts: the pages under it are hidden.
class HomePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(int loadingStep READ loadingStep NOTIFY loadingStepChanged)
    Q_PROPERTY(QStringList loadingSteps READ loadingSteps CONSTANT)
    Q_PROPERTY(AppErrorPresentation error READ error NOTIFY viewChanged)
    Q_PROPERTY(HmiTabListModel* tabs READ tabs CONSTANT)
    // Set back to the first tab whenever the bar is built.
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(HmiEditorState* editor READ editor CONSTANT)
    // The page item, for its place on the route stack and its window's frames.
    Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)

public:
    enum class View { Loading, Error, Tabs, Empty };
    Q_ENUM(View)

    static const QString saveFailurePrefix;

    explicit HomePageState(QObject* parent = nullptr);
    ~HomePageState() override;

    View view() const { return _view; }
    int loadingStep() const { return _loadingStep; }
    static QStringList loadingSteps();
    AppErrorPresentation error() const;
    HmiTabListModel* tabs() { return &_tabs; }
    int selectedTab() const { return _selectedTab; }
    HmiEditorState* editor() const { return _editor; }
    QQuickItem* page() const { return _page; }
    void setPage(QQuickItem* page);

    // Posts the account load once the page's first frame is drawn.
    Q_INVOKABLE void start();
    // The error view's retry.
    Q_INVOKABLE void retry();
    // The floating button and the empty view's strip.
    Q_INVOKABLE void createHmi();
    // A bottom-bar item: the editor loads that HMI after the next frame.
    Q_INVOKABLE void selectTab(int index);

    // Whether this page is the home page nearest the top of the route stack.
    bool isNearestTop() const;

signals:
    void viewChanged();
    void loadingStepChanged();
    void selectedTabChanged();
    void pageChanged();

private:
    void _onStateChanged();
    void _rebuild();
    void _setLoadingStep(int step);
    void _loadAfterFrame(std::shared_ptr<HmiModel> hmi);
    void _afterNextFrame(std::function<void()> step);
    void _onSaveFailed(const QString& message);
    void _followStack();
    QCoro::Task<> _askToCreate();

    HmiBloc& _bloc;
    // Shared with the permission check, so a page that goes mid-request leaves them intact.
    std::shared_ptr<UserRepository> _users;
    std::shared_ptr<AccountRepository> _accounts;
    HmiEditorState* _editor;
    HmiTabListModel _tabs;
    QPointer<QQuickItem> _page;
    View _view = View::Loading;
    int _loadingStep = 0;
    int _selectedTab = 0;
    bool _autoLoaded = false;
    // One load per frame: the listener's and the first build's of the same list are one.
    std::shared_ptr<HmiModel> _pendingLoad;
    bool _loadScheduled = false;
    // Seen on the route stack once: leaving it is for good.
    bool _placed = false;
};
