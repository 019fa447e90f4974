#include "app/app_services.h"
#include "bloc/hmi/hmi_bloc.h"
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/canvas_model.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "core/ui/dialog_host.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/hmi_model.h"
#include "demo_data.h"
#include "dialogs/new_hmi_dialog_controller.h"
#include "screens/home/hmi_editor_state.h"
#include "screens/home/home_page_state.h"
#include "services/lifecycle_service.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <memory>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/fixtures.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

const QUrl homePageUrl(QStringLiteral("qrc:/qt-project.org/imports/Brenvox/screens/home/HomePage.qml"));

QString viewName(HomePageState::View view) {
    switch (view) {
    case HomePageState::View::Loading:
        return QStringLiteral("loading");
    case HomePageState::View::Error:
        return QStringLiteral("error");
    case HomePageState::View::Tabs:
        return QStringLiteral("tabs");
    case HomePageState::View::Empty:
        return QStringLiteral("empty");
    }
    return {};
}

// What a page showed, as a list of "view step" lines without repeats.
class Trace : public QObject {
public:
    explicit Trace(HomePageState& page) : _page(page) {
        const auto record = [this] {
            const QString line =
                viewName(_page.view()) + (_page.view() == HomePageState::View::Loading
                                              ? QStringLiteral(" %1").arg(_page.loadingStep())
                                              : QString());
            if (lines.isEmpty() || lines.last() != line)
                lines.append(line);
        };
        // Each state ends with viewChanged, after the listener set the step.
        connect(&page, &HomePageState::viewChanged, this, record);
        record();
    }
    QStringList lines;

private:
    HomePageState& _page;
};

} // namespace

// The home page in a real offscreen scene on the window's route stack, against the stand-in; the dialogs
// are scripted, but for the one test of the new-HMI dialog in the window.
class TestHomePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsStepByStepThenShowsTheTabs();
    void accountWithoutHmisStaysEmpty();
    void retryRunsTheStepsFromTheFirst();
    void tabChoiceLoadsThatHmi();
    void createsWithTheChosenRoles();
    void cancelShowsTheTabsAgain();
    void refusalNamesTheRoleThenShowsTheTabs_data();
    void refusalNamesTheRoleThenShowsTheTabs();
    void onlyTheTopPageActs();
    void createdWhileTheListIsReadIsATab();
    void onlyThePageOnTopRefreshes();
    void dialogInTheWindowCreatesAtOnce();
    void dialogResolvesRoleNames_data();
    void dialogResolvesRoleNames();

private:
    QQuickItem* pushHome();
    HomePageState* stateOf(QQuickItem* page) const;
    void waitForTabs(HomePageState& page, int count);
    QQuickItem* item(const QString& name, QQuickItem* within = nullptr) const;
    void click(QQuickItem* target);
    QList<StandinRequest> requestsTo(const QByteArray& method, const QString& path) const;
    int valuesRequests() const;

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
};

void TestHomePage::initTestCase() {
    if (!useTestKeyring())
        return;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QVERIFY(_server.listenOnLoopback() != 0);
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    awaitTask(SecureStorageService::instance().getToken());
    NavigationService::instance().registerRoute(QStringLiteral("/home"), homePageUrl);
}

void TestHomePage::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    demo::installAll(_server);
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json")));
    storeDemoOperatorIds();
    bvxdata::clearAll();
    ToastService::instance().clear();

    HmiBloc& bloc = AppServices::instance().hmiBloc();
    bloc.add(HmiExitingEvent{});
    QTRY_VERIFY(std::holds_alternative<HmiUnitializedState>(bloc.state()));
    _server.clearRequests();

    _engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Brenvox\n"
                      "ApplicationWindow { width: 900; height: 700; visible: true\n"
                      "    NavigatorStack { objectName: \"stack\"; anchors.fill: parent }\n"
                      "    DialogHostView { anchors.fill: parent } }\n",
                      QUrl(QStringLiteral("qrc:/test_home_page/Window.qml")));
    _window.reset(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void TestHomePage::cleanup() {
    _window.reset();
    _engine.reset();
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    ToastService::instance().clear();
}

QQuickItem* TestHomePage::pushHome() {
    const int before = item(QStringLiteral("stack"))->property("depth").toInt();
    if (!NavigationService::instance().pushNamed(QStringLiteral("/home")))
        return nullptr;
    QQuickItem* stack = item(QStringLiteral("stack"));
    if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() == before + 1; }, 5000))
        return nullptr;
    QQuickItem* page = nullptr;
    QMetaObject::invokeMethod(stack, "get", Q_RETURN_ARG(QQuickItem*, page), Q_ARG(int, before));
    return page;
}

HomePageState* TestHomePage::stateOf(QQuickItem* page) const {
    return page ? page->property("controller").value<HomePageState*>() : nullptr;
}

void TestHomePage::waitForTabs(HomePageState& page, int count) {
    QTRY_COMPARE_WITH_TIMEOUT(page.view(), HomePageState::View::Tabs, 10000);
    QTRY_COMPARE(page.tabs()->rowCount(), count);
}

QQuickItem* TestHomePage::item(const QString& name, QQuickItem* within) const {
    // The visual tree: delegates of a Repeater have no QObject parent to find them by.
    const std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* at) -> QQuickItem* {
        if (at->objectName() == name)
            return at;
        for (QQuickItem* child : at->childItems()) {
            if (QQuickItem* found = search(child))
                return found;
        }
        return nullptr;
    };
    return search(within ? within : _window->contentItem());
}

void TestHomePage::click(QQuickItem* target) {
    QVERIFY(target);
    QTRY_VERIFY(target->isVisible() && target->width() > 0);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre.toPoint());
}

QList<StandinRequest> TestHomePage::requestsTo(const QByteArray& method, const QString& path) const {
    QList<StandinRequest> found;
    for (const StandinRequest& request : _server.requests()) {
        if (request.method == method && request.path == path)
            found.append(request);
    }
    return found;
}

int TestHomePage::valuesRequests() const {
    int count = 0;
    for (const StandinRequest& request : _server.requests()) {
        if (request.method == "GET" && request.path.startsWith(QStringLiteral("mobile/hmi/")) &&
            request.path.endsWith(QStringLiteral("/values")))
            ++count;
    }
    return count;
}

// Steps 0 to 3 on the loading view, the empty view while the HMI list is read, then two tabs with the
// first selected and loaded into the editor once.
void TestHomePage::loadsStepByStepThenShowsTheTabs() {
    // Each step answers late enough to be seen on screen.
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json"), 200));
    QQuickItem* page = pushHome();
    HomePageState* state = stateOf(page);
    QVERIFY(state);
    Trace trace(*state);
    QSignalSpy loads(state->editor(), &HmiEditorState::hmiLoaded);

    waitForTabs(*state, 2);
    QCOMPARE(trace.lines, (QStringList{"loading 0", "loading 1", "loading 2", "loading 3", "empty", "tabs"}));
    QTRY_COMPARE(loads.size(), 1);
    QTest::qWait(100);
    QCOMPARE(loads.size(), 1);
    QCOMPARE(state->editor()->hmiName(), QStringLiteral("Lift Station"));
    QCOMPARE(bvxdata::currentHmi, state->editor()->hmi());
    QCOMPARE(state->selectedTab(), 0);

    QQuickItem* bar = item(QStringLiteral("homeTabBar"), page);
    QVERIFY(bar);
    QCOMPARE(bar->height(), 80.0);
    QCOMPARE(bar->property("currentIndex").toInt(), 0);
    QCOMPARE(item(QStringLiteral("bubbleName_0"), bar)->property("text").toString(),
             QStringLiteral("Lift Station"));
    QCOMPARE(item(QStringLiteral("bubbleName_1"), bar)->property("text").toString(),
             QStringLiteral("Empty screen"));
    // "solid pump" has a glyph; the second HMI's icon is not in the table and keeps an empty box.
    QVERIFY(!item(QStringLiteral("bubbleGlyph_0"), bar)->property("text").toString().isEmpty());
    QQuickItem* unknownGlyph = item(QStringLiteral("bubbleGlyph_1"), bar);
    QVERIFY(unknownGlyph->property("text").toString().isEmpty());
    QCOMPARE(unknownGlyph->width(), 30.0);
    // The editor is the body, with one canvas component per widget of the HMI shown.
    QVERIFY(item(QStringLiteral("hmiEditor"), page));
    QCOMPARE(state->editor()->diagramEditorContext()->canvasModel()->components().size(),
             state->editor()->hmi()->widgets.size());
}

void TestHomePage::accountWithoutHmisStaysEmpty() {
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"), jsonAnswer(200, "[]"));
    HomePageState* state = stateOf(pushHome());
    QVERIFY(state);
    QSignalSpy loads(state->editor(), &HmiEditorState::hmiLoaded);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GET", QStringLiteral("mobile/hmis/1")).size(), 1, 10000);
    QTest::qWait(200);
    QCOMPARE(state->view(), HomePageState::View::Empty);
    QVERIFY(item(QStringLiteral("homeCreateStripButton")));
    QVERIFY(item(QStringLiteral("homeCreateStripButton"))->isVisible());
    QCOMPARE(loads.size(), 0);
}

// A failure at the last step, then "Try Again": the steps show as running again from the first.
void TestHomePage::retryRunsTheStepsFromTheFirst() {
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"), jsonAnswer(500, R"({"error":"down"})"));
    QQuickItem* page = pushHome();
    HomePageState* state = stateOf(page);
    QTRY_COMPARE_WITH_TIMEOUT(state->view(), HomePageState::View::Error, 10000);
    QCOMPARE(state->error().userMessage(), QStringLiteral("Something went wrong. Please try again."));

    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json")));
    Trace trace(*state);
    QQuickItem* retry = nullptr;
    QTRY_VERIFY((retry = item(QStringLiteral("tryAgainButton"), page)));
    click(retry);
    waitForTabs(*state, 2);
    QCOMPARE(trace.lines,
             (QStringList{"error", "loading 0", "loading 1", "loading 2", "loading 3", "empty", "tabs"}));
}

void TestHomePage::tabChoiceLoadsThatHmi() {
    QQuickItem* page = pushHome();
    HomePageState* state = stateOf(page);
    waitForTabs(*state, 2);
    QTRY_COMPARE(state->editor()->hmiName(), QStringLiteral("Lift Station"));

    click(item(QStringLiteral("bubbleItem_1"), page));
    QTRY_COMPARE(state->editor()->hmiName(), QStringLiteral("Empty screen"));
    QCOMPARE(state->selectedTab(), 1);
    QCOMPARE(bvxdata::currentHmi->id, qint64(8));
}

// "Pumping Station" with three different roles: the new tab comes last, the first tab is shown again,
// and the POST carries the roles in their fields.
void TestHomePage::createsWithTheChosenRoles() {
    ScriptedDialogPresenter dialogs;
    QQuickItem* page = pushHome();
    HomePageState* state = stateOf(page);
    waitForTabs(*state, 2);
    QSignalSpy loads(state->editor(), &HmiEditorState::hmiLoaded);

    click(item(QStringLiteral("homeCreateButton"), page));
    QTRY_COMPARE(dialogs.requests().size(), 1);
    QCOMPARE(state->view(), HomePageState::View::Empty);
    const DialogRequest request = dialogs.requests().first();
    QCOMPARE(request.kind, DialogKind::NewHmi);
    QVERIFY(!request.dismissible);
    auto* dialog = qobject_cast<NewHmiDialogController*>(request.controller);
    QVERIFY(dialog);
    QCOMPARE(dialog->roleNames().first(), QStringLiteral("Add User"));
    QCOMPARE(dialog->viewRoleName(), QStringLiteral("Add User"));
    QCOMPARE(dialog->iconName(), QStringLiteral("solid industry-windows"));

    dialog->setTitle(QStringLiteral("Pumping Station"));
    dialog->setIconName(QStringLiteral("solid pump"));
    dialog->setViewRoleName(QStringLiteral("Alert Contacts"));
    dialog->setEditRoleName(QStringLiteral("HMI Edit"));
    dialog->setSendCommandRoleName(QStringLiteral("HMI Modify"));
    dialog->create();
    QVERIFY(dialogs.closeOpenDialog());

    waitForTabs(*state, 3);
    QCOMPARE(state->selectedTab(), 0);
    QTRY_COMPARE(loads.size(), 1);
    QCOMPARE(state->editor()->hmiName(), QStringLiteral("Lift Station"));
    QCOMPARE(item(QStringLiteral("bubbleName_2"), page)->property("text").toString(),
             QStringLiteral("Pumping Station"));

    QTRY_COMPARE(requestsTo("POST", QStringLiteral("hmi")).size(), 1);
    QCOMPARE(QString::fromUtf8(requestsTo("POST", QStringLiteral("hmi")).first().body),
             QStringLiteral(R"({"id":-1,"name":"Pumping Station","accountId":1,"iconName":"solid pump",)"
                            R"("tabColor":"4294940672","shadeColor":"4288423856","modifyRoleId":9,)"
                            R"("editRoleId":8,"viewRoleId":2,"createdByUserId":1,"widgets":[]})"));
}

void TestHomePage::cancelShowsTheTabsAgain() {
    ScriptedDialogPresenter dialogs;
    QQuickItem* page = pushHome();
    HomePageState* state = stateOf(page);
    waitForTabs(*state, 2);
    click(item(QStringLiteral("bubbleItem_1"), page));
    QTRY_COMPARE(state->editor()->hmiName(), QStringLiteral("Empty screen"));

    state->createHmi();
    QTRY_COMPARE(dialogs.requests().size(), 1);
    qobject_cast<NewHmiDialogController*>(dialogs.requests().first().controller)->cancel();
    QVERIFY(dialogs.closeOpenDialog());
    waitForTabs(*state, 2);
    QCOMPARE(state->selectedTab(), 0);
    QTRY_COMPARE(state->editor()->hmiName(), QStringLiteral("Lift Station"));
    QTest::qWait(100);
    QVERIFY(requestsTo("POST", QStringLiteral("hmi")).isEmpty());
}

void TestHomePage::refusalNamesTheRoleThenShowsTheTabs_data() {
    QTest::addColumn<bool>("accountHasTheRole");
    QTest::addColumn<QString>("roleName");
    QTest::newRow("the account's role") << true << "HMI";
    QTest::newRow("no such role") << false << "error";
}

// The technician lacks the HMI role: the denied dialog names it, and the page leaves the create state so
// that the buttons work again.
void TestHomePage::refusalNamesTheRoleThenShowsTheTabs() {
    QFETCH(bool, accountHasTheRole);
    QFETCH(QString, roleName);
    awaitTask(SecureStorageService::instance().saveUserId(2));
    if (!accountHasTheRole) {
        _server.setAnswer("GET", QStringLiteral("accounts/1/roles"),
                          jsonAnswer(200, R"([{"id":3,"name":"Locations","count":1}])"));
    }
    ScriptedDialogPresenter dialogs;
    HomePageState* state = stateOf(pushHome());
    waitForTabs(*state, 2);

    for (int press = 1; press <= 2; ++press) {
        state->createHmi();
        QTRY_COMPARE(dialogs.requests().size(), press);
        const DialogRequest request = dialogs.requests().last();
        QCOMPARE(request.kind, DialogKind::RolePermissionDenied);
        QCOMPARE(request.properties.value(QStringLiteral("roleName")).toString(), roleName);
        QVERIFY(dialogs.closeOpenDialog());
        waitForTabs(*state, 2);
    }
    QVERIFY(requestsTo("POST", QStringLiteral("hmi")).isEmpty());
}

// Two home pages on the stack follow the one bloc; only the top one opens the dialog, loads its editor
// and shows the failure toast, so one press makes one HMI.
void TestHomePage::onlyTheTopPageActs() {
    _server.setAnswer("POST", QStringLiteral("hmi"), jsonAnswer(500, R"({"error":"full"})"));
    ScriptedDialogPresenter dialogs;
    HomePageState* lower = stateOf(pushHome());
    waitForTabs(*lower, 2);
    QTRY_COMPARE(lower->editor()->hmiName(), QStringLiteral("Lift Station"));
    QSignalSpy lowerLoads(lower->editor(), &HmiEditorState::hmiLoaded);

    QQuickItem* upperPage = pushHome();
    HomePageState* upper = stateOf(upperPage);
    QVERIFY(upper && upper != lower);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GET", QStringLiteral("mobile/hmis/1")).size(), 2, 10000);
    waitForTabs(*upper, 2);
    QTRY_COMPARE(upper->editor()->hmiName(), QStringLiteral("Lift Station"));
    QVERIFY(upper->isNearestTop());
    QVERIFY(!lower->isNearestTop());

    // Toasts go after a while: each is caught as it comes, however slow the machine.
    QStringList toasts;
    QObject watching;
    ToastListModel* toastModel = ToastService::instance().toasts();
    connect(toastModel, &QAbstractItemModel::rowsInserted, &watching,
            [&](const QModelIndex&, int first, int) {
                // A live refresh that fails meanwhile has toasts of its own.
                const QString title = toastModel->toasts().at(first).title;
                if (!title.startsWith(QStringLiteral("Live values could not be refreshed: ")))
                    toasts.append(title);
            });
    click(item(QStringLiteral("homeCreateButton"), upperPage));
    QTRY_COMPARE(dialogs.requests().size(), 1);
    auto* dialog = qobject_cast<NewHmiDialogController*>(dialogs.requests().first().controller);
    dialog->create();
    QVERIFY(dialogs.closeOpenDialog());
    waitForTabs(*upper, 3);
    QCOMPARE(lower->tabs()->rowCount(), 3);

    QTRY_COMPARE(toasts.size(), 1);
    QVERIFY2(toasts[0].startsWith(QStringLiteral("Error saving HMI: Error: ")), qPrintable(toasts[0]));
    QTest::qWait(200);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(requestsTo("POST", QStringLiteral("hmi")).size(), 1);
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(lowerLoads.size(), 0);
    QCOMPARE(AppServices::instance().hmiBloc().hmiList().back()->id, -1);
}

// Created from the empty view while the stand-in holds the HMI list back: the tabs drawn when the read
// ends hold it last.
void TestHomePage::createdWhileTheListIsReadIsATab() {
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json"), 2500));
    ScriptedDialogPresenter dialogs;
    QQuickItem* page = pushHome();
    HomePageState* state = stateOf(page);
    QVERIFY(state);
    QTRY_COMPARE_WITH_TIMEOUT(state->view(), HomePageState::View::Empty, 10000);
    click(item(QStringLiteral("homeCreateStripButton"), page));
    QTRY_COMPARE(dialogs.requests().size(), 1);
    auto* dialog = qobject_cast<NewHmiDialogController*>(dialogs.requests().first().controller);
    QVERIFY(dialog);
    dialog->setTitle(QStringLiteral("Night Shift"));
    dialog->create();
    QVERIFY(dialogs.closeOpenDialog());
    // Still read: the creation came first.
    QCOMPARE(state->view(), HomePageState::View::Empty);

    waitForTabs(*state, 3);
    QCOMPARE(item(QStringLiteral("bubbleName_2"), page)->property("text").toString(),
             QStringLiteral("Night Shift"));
    QTest::qWait(200);
    QCOMPARE(state->tabs()->rowCount(), 3);
    QTRY_VERIFY(AppServices::instance().hmiBloc().hmiList().back()->id > 0);
    QCOMPARE(requestsTo("POST", QStringLiteral("hmi")).size(), 1);
}

// Four home pages pushed over each other, as the drawer's "HMI" does: only the top one's editor asks for
// values, once per interval; the covered ones ask for none. Popping the top brings the one under it back
// with one refresh at once, and a resume restarts only the top one.
void TestHomePage::onlyThePageOnTopRefreshes() {
    constexpr int interval = 600;
    // An earlier test's window may have gone hidden: this one is shown.
    LifecycleService::instance().handleVisibility(QWindow::Windowed);
    QList<QPointer<HomePageState>> pages;
    for (int visit = 0; visit < 4; ++visit) {
        HomePageState* page = stateOf(pushHome());
        QVERIFY(page);
        page->editor()->setRefreshIntervalMs(interval);
        waitForTabs(*page, 2);
        QTRY_COMPARE(page->editor()->hmiName(), QStringLiteral("Lift Station"));
        QTRY_VERIFY(page->editor()->refreshTimerActive());
        pages.append(page);
    }
    QList<int> refreshes(pages.size(), 0);
    QObject counting;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        connect(&pages[index]->editor()->editBloc(), &BlocBase::stateChanged, &counting, [&, index] {
            if (pages[index] &&
                std::holds_alternative<HmiRefreshLoadingState>(pages[index]->editor()->editBloc().state()))
                ++refreshes[index];
        });
    }

    // Counts over the given number of half intervals, once a refresh at once has ended; the stand-in sees
    // each counted refresh.
    const auto measure = [&](int halves) {
        QTest::qWait(interval / 4);
        _server.clearRequests();
        std::fill(refreshes.begin(), refreshes.end(), 0);
        QTest::qWait(interval * halves / 2);
        return refreshes;
    };

    // 6.5 intervals: six or seven ticks of the top page (a loaded machine may lose one or two), none of
    // the others.
    QList<int> counted = measure(13);
    QCOMPARE(counted.mid(0, 3), (QList<int>{0, 0, 0}));
    QVERIFY2(counted[3] >= 4 && counted[3] <= 7, qPrintable(QString::number(counted[3])));
    QTRY_COMPARE(valuesRequests(), counted[3]);
    for (qsizetype index = 0; index < 3; ++index)
        QVERIFY(!pages[index]->editor()->refreshTimerActive());

    std::fill(refreshes.begin(), refreshes.end(), 0);
    QVERIFY(NavigationService::instance().pop());
    // Before the first tick.
    QTRY_VERIFY_WITH_TIMEOUT(refreshes[2] >= 1, interval * 3 / 4);
    QCOMPARE(refreshes[2], 1);
    QVERIFY(pages[2]->editor()->refreshTimerActive());
    QTRY_VERIFY(!pages[3]);

    LifecycleService::instance().handleVisibility(QWindow::Minimized);
    QVERIFY(!pages[2]->editor()->refreshTimerActive());
    LifecycleService::instance().handleVisibility(QWindow::Windowed);
    QVERIFY(pages[2]->editor()->refreshTimerActive());
    for (qsizetype index = 0; index < 2; ++index)
        QVERIFY(!pages[index]->editor()->refreshTimerActive());
    counted = measure(5);
    QCOMPARE(counted.mid(0, 2), (QList<int>{0, 0}));
    QVERIFY2(counted[2] >= 1 && counted[2] <= 3, qPrintable(QString::number(counted[2])));
    QTRY_COMPARE(valuesRequests(), counted[2]);
}

// The dialog itself in the window: opened and pressed "Create" at once, an HMI with an empty name, the
// default icon and the first role for all three.
void TestHomePage::dialogInTheWindowCreatesAtOnce() {
    HomePageState* state = stateOf(pushHome());
    waitForTabs(*state, 2);
    state->createHmi();
    QTRY_VERIFY(item(QStringLiteral("newHmiCreate")));
    QQuickItem* create = item(QStringLiteral("newHmiCreate"));
    QTRY_VERIFY(create->isVisible());
    QCOMPARE(item(QStringLiteral("newHmiViewRole"))->property("displayText").toString(),
             QStringLiteral("Add User"));
    click(create);
    waitForTabs(*state, 3);
    QTRY_VERIFY(!item(QStringLiteral("newHmiCreate")));
    const std::shared_ptr<HmiModel> created = AppServices::instance().hmiBloc().hmiList().back();
    QCOMPARE(created->name, QString());
    QCOMPARE(created->iconName, QStringLiteral("solid industry-windows"));
    QCOMPARE(created->viewRoleId, qint64(1));
    QCOMPARE(created->editRoleId, qint64(1));
    QCOMPARE(created->modifyRoleId, qint64(1));
    QTRY_VERIFY(created->id > 0);
}

using RoleNames = QList<QString>;
using RoleIds = QList<qint64>;

void TestHomePage::dialogResolvesRoleNames_data() {
    QTest::addColumn<RoleNames>("offered");
    QTest::addColumn<RoleNames>("chosen"); // view, edit, send command; empty keeps the first role
    QTest::addColumn<RoleIds>("ids");      // view, edit, modify
    QTest::newRow("the first role for all") << RoleNames{"A", "B"} << RoleNames{} << RoleIds{1, 1, 1};
    QTest::newRow("three roles") << RoleNames{"A", "B", "C"} << RoleNames{"B", "C", "A"} << RoleIds{2, 3, 1};
    QTest::newRow("the first of a shared name")
        << RoleNames{"A", "B", "B"} << RoleNames{"B", "B", "B"} << RoleIds{2, 2, 2};
    QTest::newRow("a name no role has") << RoleNames{"A"} << RoleNames{"Z", "A", "Z"} << RoleIds{0, 1, 0};
    QTest::newRow("no role offered") << RoleNames{} << RoleNames{} << RoleIds{0, 0, 0};
}

// The dialog's values as "Create" sends them; role ids count from 1 in the order offered.
void TestHomePage::dialogResolvesRoleNames() {
    QFETCH(RoleNames, offered);
    QFETCH(RoleNames, chosen);
    QFETCH(RoleIds, ids);
    auto roles = bvxdata::makeList<BrenvoxRoleModel>();
    for (qsizetype index = 0; index < offered.size(); ++index)
        roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{index + 1, offered[index]}));
    HmiBloc& bloc = AppServices::instance().hmiBloc();
    NewHmiDialogController dialog(roles, &bloc);
    QCOMPARE(dialog.roleNames(), QStringList(offered));
    QCOMPARE(dialog.viewRoleName(), offered.value(0));
    if (!chosen.isEmpty()) {
        dialog.setViewRoleName(chosen[0]);
        dialog.setEditRoleName(chosen[1]);
        dialog.setSendCommandRoleName(chosen[2]);
    }
    // A choice without a value is the default icon.
    dialog.setIconName(QString());
    QCOMPARE(dialog.iconName(), QStringLiteral("solid industry-windows"));

    dialog.create();
    QTRY_COMPARE(bloc.hmiList().size(), std::size_t(1));
    const std::shared_ptr<HmiModel> created = bloc.hmiList().back();
    QCOMPARE((RoleIds{created->viewRoleId, created->editRoleId, created->modifyRoleId}), ids);
    // The save runs on; it ends before the next test replaces the REST client.
    QTRY_VERIFY(created->id > 0);
}

QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
