#include "bloc/hmi/hmi_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/user_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QSignalSpy>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/fixtures.h"
#include "support/keychain_entry.h"
#include "support/standin_answers.h"

namespace {

// The list state shows the HMI names joined by commas, so one string checks both the tab order and
// the tab count. The error state shows only the user message.
QString describe(const HmiState& state) {
    struct Name {
        QString operator()(const HmiUnitializedState&) const { return QStringLiteral("uninitialized"); }
        QString operator()(const HmiLoadingState&) const { return QStringLiteral("loading"); }
        QString operator()(const AccountLoadedState&) const { return QStringLiteral("account"); }
        QString operator()(const RolesLoadedState&) const { return QStringLiteral("roles"); }
        QString operator()(const LocationsLoadedState&) const { return QStringLiteral("locations"); }
        QString operator()(const DevicesLoadedState&) const { return QStringLiteral("devices"); }
        QString operator()(const HmiListLoadedState& state) const {
            QStringList names;
            for (const auto& hmi : state.hmiList)
                names.append(hmi->name);
            return QStringLiteral("list ") + names.join(QLatin1Char(','));
        }
        QString operator()(const HmiLoadingErrorState& state) const {
            return QStringLiteral("error ") + state.error.userMessage();
        }
        QString operator()(const HmiCreateHmiState&) const { return QStringLiteral("create"); }
    };
    return std::visit(Name{}, state);
}

// The text that describe gives for a load error with the generic user message. It is used both as
// an expected state and as the state that load waits for.
const QString somethingWentWrong = QStringLiteral("error Something went wrong. Please try again.");

} // namespace

// The account load, creation and reset of the HMI list state holder, over HTTP to the stand-in.
class TestHmiBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsTheAccountStepByStep_data();
    void loadsTheAccountStepByStep();
    void emptyStoredAccountIdFailsAtOnce();
    void failingStepStopsTheLoad_data();
    void failingStepStopsTheLoad();
    void createdHmiIsATabBeforeItsIdArrives();
    void failedSaveIsANotice();
    void cancelShowsTheListAgain();
    void createdWhileTheListIsReadIsInTheReadList();
    void createdWithoutTheDialogStateIsDrawn();
    void exitingEmptiesAllButTheUser();

private:
    void load(HmiBloc& bloc, const QString& lastState);
    QStringList requestPaths() const;

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    // These are optional so that init can emplace fresh repositories for every case. Each bloc is
    // built on the dereferenced members.
    std::optional<AccountRepository> _accounts;
    std::optional<DeviceRepository> _devices;
    std::optional<LocationRepository> _locations;
    QStringList _states;
};

void TestHmiBloc::initTestCase() {
    startStandinTest(_legacy, _server);
}

void TestHmiBloc::init() {
    resetToDemo(_server);
    storeDemoOperatorIds();
    bvxdata::clearAll();
    _accounts.emplace();
    _devices.emplace();
    _locations.emplace();
    _states.clear();
}

void TestHmiBloc::cleanup() {
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

// Records every state of the bloc, posts the account load and waits for the state it ends in. Once per bloc.
void TestHmiBloc::load(HmiBloc& bloc, const QString& lastState) {
    // The recorder must be connected before the event is posted, or the first "loading" would be
    // missed. The wait ends when the last recorded state equals lastState, with a 10 s limit.
    connect(&bloc, &BlocBase::stateChanged, this, [this, &bloc] { _states.append(describe(bloc.state())); });
    bloc.add(AccountRequestEvent{});
    QVERIFY2(QTest::qWaitFor([&] { return !_states.isEmpty() && _states.last() == lastState; }, 10000),
             qPrintable(_states.join(QStringLiteral(" | "))));
}

QStringList TestHmiBloc::requestPaths() const {
    QStringList paths;
    for (const StandinRequest& request : _server.requests())
        paths.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return paths;
}

void TestHmiBloc::loadsTheAccountStepByStep_data() {
    QTest::addColumn<qint64>("accountId");
    QTest::addColumn<qint64>("userId");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("hmiCount");
    // The states shared by both rows. Either the list state follows them, or nothing does.
    const QStringList steps{"loading", "account", "roles", "locations", "devices"};
    QTest::newRow("two HMIs") << qint64(demo::accountId) << qint64(demo::operatorUserId)
                              << (steps + QStringList{"list Lift Station,Empty screen"}) << 2;
    // The end state repeats DevicesLoadedState, which is not emitted again.
    QTest::newRow("no HMI") << qint64(demo::emptyAccountId) << qint64(demo::newcomerUserId) << steps << 0;
}

// The five steps in order, then the tabs or nothing more; the caches are filled again.
void TestHmiBloc::loadsTheAccountStepByStep() {
    QFETCH(qint64, accountId);
    QFETCH(qint64, userId);
    QFETCH(QStringList, states);
    QFETCH(int, hmiCount);
    // The stored account and user ids decide every path in the request check below.
    awaitTask(SecureStorageService::instance().saveAccountId(accountId));
    awaitTask(SecureStorageService::instance().saveUserId(userId));
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json")));
    // Left from an earlier account: the load starts from empty caches.
    const auto stale = std::make_shared<DeviceModel>();
    // A stale device and a blank current account are planted here. The checks below show the load
    // replaces both instead of adding to them.
    bvxdata::bvxDevices->push_back(stale);
    bvxdata::currentAccount = std::make_shared<AccountModel>();

    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, states.last());
    // listLoaded can become true after the last state is recorded, hence the polling check.
    QTRY_VERIFY(bloc.listLoaded());
    QCOMPARE(_states, states);
    QCOMPARE(int(bloc.hmiList().size()), hmiCount);
    QVERIFY(bvxdata::currentAccount);
    QCOMPARE(bvxdata::currentAccount->id, accountId);
    QVERIFY(!bvxdata::bvxAccountRoles->empty());
    // Only the empty account ends with no devices.
    QCOMPARE(bvxdata::bvxDevices->empty(), accountId == demo::emptyAccountId);
    QVERIFY(std::find(bvxdata::bvxDevices->begin(), bvxdata::bvxDevices->end(), stale) ==
            bvxdata::bvxDevices->end());
    const QString id = QString::number(accountId);
    // Six GETs in this exact order. The single "roles" state covers two reads: the account's
    // roles, then the user's roles for that account.
    QCOMPARE(requestPaths(), (QStringList{"GET accounts/" + id, "GET accounts/" + id + "/roles",
                                          "GET users/roles/" + QString::number(userId) + "/" + id,
                                          "GET locations/account/" + id, "GET mobile/devices/" + id,
                                          "GET mobile/hmis/" + id}));
}

void TestHmiBloc::emptyStoredAccountIdFailsAtOnce() {
    // With an empty stored account id the load fails before any request. Only "loading" and the
    // error are emitted, and the error message contains noAccountIdMessage.
    awaitTask(writeKeychainEntry(QStringLiteral("accountId"), QString()));
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, somethingWentWrong);
    QCOMPARE(_states, (QStringList{"loading", somethingWentWrong}));
    QVERIFY(requestPaths().isEmpty());
    const auto* failure = std::get_if<HmiLoadingErrorState>(&bloc.state());
    QVERIFY(failure);
    QVERIFY(failure->error.message().contains(HmiBloc::noAccountIdMessage));
}

void TestHmiBloc::failingStepStopsTheLoad_data() {
    QTest::addColumn<QString>("failingPath");
    QTest::addColumn<QStringList>("states");
    // Each row names the path that answers 500 and the states expected up to and including the
    // error.
    QTest::newRow("account") << "accounts/1" << QStringList{"loading", somethingWentWrong};
    QTest::newRow("devices") << "mobile/devices/1"
                             << QStringList{"loading", "account", "roles", "locations", somethingWentWrong};
    QTest::newRow("HMI list") << "mobile/hmis/1" << QStringList{"loading",   "account", "roles",
                                                                "locations", "devices", somethingWentWrong};
}

// No request after the failing one, and the list is not loaded, so a later list on the stream shows nothing.
void TestHmiBloc::failingStepStopsTheLoad() {
    QFETCH(QString, failingPath);
    QFETCH(QStringList, states);
    _server.setAnswer("GET", failingPath, jsonAnswer(500, R"({"error":"down"})"));
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, somethingWentWrong);
    // A short wait so that any request or state after the failure would be recorded before the
    // checks.
    QTest::qWait(50);
    QCOMPARE(_states, states);
    // The failing path is the last request logged, so no later step ran.
    QCOMPARE(requestPaths().last(), QStringLiteral("GET ") + failingPath);
    QVERIFY(!bloc.listLoaded());
    // After a loaded list, a cancel redraws it. Here the list never loaded, so the cancel must
    // emit nothing.
    bloc.add(HmiCancelCreateEvent{});
    QTest::qWait(50);
    QCOMPARE(_states, states);
}

// The new HMI is the last tab at once, with id -1; the POST gives it its id when it answers.
void TestHmiBloc::createdHmiIsATabBeforeItsIdArrives() {
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json")));
    // The POST answers "42" after 300 ms, so the new tab can be seen with id -1 first.
    _server.setAnswer("POST", QStringLiteral("hmi"), jsonAnswer(200, "42", 300));
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, QStringLiteral("list Lift Station,Empty screen"));
    // Clearing the log means only the create's POST is counted below.
    _server.clearRequests();

    bloc.add(HmiCreateHmiEvent{});
    QTRY_COMPARE(_states.last(), QStringLiteral("create"));
    // The first three arguments land in the body as editRoleId 8, viewRoleId 4 and modifyRoleId 9.
    bloc.add(HmiCreatedEvent{8, 4, 9, QStringLiteral("Pumping Station"), QStringLiteral("solid pump")});
    QTRY_COMPARE(_states.last(), QStringLiteral("list Lift Station,Empty screen,Pumping Station"));
    const std::shared_ptr<HmiModel> created = bloc.hmiList().back();
    QCOMPARE(created->id, -1);
    // The repository's list holds the same object as the bloc's list, so the id that arrives later
    // is seen through both.
    QCOMPARE(bloc.hmiRepository().hmiList->back(), created);

    // The id is written into the same object once the POST answers.
    QTRY_COMPARE(created->id, 42);
    QCOMPARE(_server.requests().size(), 1);
    const StandinRequest post = _server.requests().first();
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.path, QStringLiteral("hmi"));
    // The body carries id -1, accountId 1, createdByUserId 1 and an empty widgets array next to
    // the dialog's values.
    QCOMPARE(QString::fromUtf8(post.body),
             QStringLiteral(R"({"id":-1,"name":"Pumping Station","accountId":1,"iconName":"solid pump",)"
                            R"("tabColor":"4294940672","shadeColor":"4288423856","modifyRoleId":9,)"
                            R"("editRoleId":8,"viewRoleId":4,"createdByUserId":1,"widgets":[]})"));
}

// A failed POST leaves the tab with id -1 and is told through the notice; ids that cannot be read are 0.
void TestHmiBloc::failedSaveIsANotice() {
    _server.setAnswer("POST", QStringLiteral("hmi"), jsonAnswer(500, R"({"error":"full"})"));
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    QSignalSpy failed(&bloc, &HmiBloc::hmiSaveFailed);
    // With no fixture set, the demo answer gives three HMIs.
    load(bloc, QStringLiteral("list Lift Station,Reservoir,Chemical Feed"));
    // The user id is made unreadable only after the load, so that only the save reads it.
    awaitTask(writeKeychainEntry(QStringLiteral("userId"), QStringLiteral("not a number")));

    // Creating an HMI with an empty name and without first opening the dialog still adds a tab and
    // posts.
    bloc.add(HmiCreatedEvent{8, 8, 8, QString(), QStringLiteral("solid industry-windows")});
    // hmiSaveFailed carries a message that begins with "Error: ".
    QVERIFY(failed.wait(10000));
    QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("Error: ")));
    // The failed tab stays: 3 loaded plus 1 created makes 4.
    QCOMPARE(bloc.hmiList().size(), std::size_t(4));
    QCOMPARE(bloc.hmiList().back()->id, -1);
    QCOMPARE(bloc.hmiList().back()->accountId, qint64(demo::accountId));
    // The unreadable stored user id turns into 0 in the new record.
    QCOMPARE(bloc.hmiList().back()->createdByUserId, qint64(0));
}

void TestHmiBloc::cancelShowsTheListAgain() {
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, QStringLiteral("list Lift Station,Reservoir,Chemical Feed"));
    bloc.add(HmiCreateHmiEvent{});
    QTRY_COMPARE(_states.last(), QStringLiteral("create"));
    // Cancel returns to the same three-HMI list and adds nothing.
    bloc.add(HmiCancelCreateEvent{});
    QTRY_COMPARE(_states.last(), QStringLiteral("list Lift Station,Reservoir,Chemical Feed"));
    QCOMPARE(bloc.hmiList().size(), std::size_t(3));
}

// Created while the stand-in holds the list back: the list that ends the load holds it last, once, and
// the repository's list holds it too.
void TestHmiBloc::createdWhileTheListIsReadIsInTheReadList() {
    _server.setAnswer("GET", QStringLiteral("mobile/hmis/1"),
                      jsonAnswer(200, fixture("hmi", "hmi_list.json"), 1500));
    _server.setAnswer("POST", QStringLiteral("hmi"), jsonAnswer(200, "42"));
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    // Waits only for "devices". The HMI list read is still in flight.
    load(bloc, QStringLiteral("devices"));
    bloc.add(HmiCreateHmiEvent{});
    bloc.add(HmiCreatedEvent{8, 4, 9, QStringLiteral("Night Shift"), QStringLiteral("solid pump")});
    // The timeout is raised to 10 s because of the delayed list.
    QTRY_COMPARE_WITH_TIMEOUT(_states.last(), QStringLiteral("list Lift Station,Empty screen,Night Shift"),
                              10000);
    // After "devices" come exactly "create" and one list. That list holds the new HMI once, at the
    // end, so the read list neither dropped nor duplicated it.
    QCOMPARE(_states.mid(_states.indexOf(QStringLiteral("devices"))),
             (QStringList{"devices", "create", "list Lift Station,Empty screen,Night Shift"}));
    QVERIFY(bloc.listLoaded());
    // The fixture's 2 HMIs plus the created one make 3.
    QCOMPARE(bloc.hmiRepository().hmiList->size(), std::size_t(3));
    QCOMPARE(bloc.hmiRepository().hmiList->back(), bloc.hmiList().back());
    // The POST answers at once, but the id may still be written after the list is drawn.
    QTRY_COMPARE(bloc.hmiList().back()->id, 42);
}

// A list state that follows a list state is drawn when its list differs, and dropped when it holds the
// same HMIs.
void TestHmiBloc::createdWithoutTheDialogStateIsDrawn() {
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, QStringLiteral("list Lift Station,Reservoir,Chemical Feed"));
    // The HMI is created without opening the dialog first.
    bloc.add(HmiCreatedEvent{8, 8, 8, QStringLiteral("Night Shift"), QStringLiteral("solid pump")});
    QTRY_COMPARE(_states.last(), QStringLiteral("list Lift Station,Reservoir,Chemical Feed,Night Shift"));
    // The number of states once the list with the new HMI is drawn.
    const qsizetype drawn = _states.size();
    // Cancel yields a list with the same HMIs, so no new state may be recorded.
    bloc.add(HmiCancelCreateEvent{});
    QTest::qWait(100);
    QCOMPARE(_states.size(), drawn);
    // The save ends before the next test replaces the REST client.
    QTRY_VERIFY(bloc.hmiList().back()->id > 0);
}

void TestHmiBloc::exitingEmptiesAllButTheUser() {
    HmiBloc bloc(*_accounts, *_devices, *_locations);
    load(bloc, QStringLiteral("list Lift Station,Reservoir,Chemical Feed"));
    // The current user is set just before exit. Afterwards it must be the very same pointer.
    const auto user = std::make_shared<UserModel>();
    bvxdata::currentUser = user;
    bvxdata::currentHmi = bloc.hmiList().front();
    // A second handle on the current devices list. After exit bvxDevices is empty while this one
    // is not, so exit installs new lists instead of clearing the shared one.
    const bvxdata::SharedList<DeviceModel> keptDevices = bvxdata::bvxDevices;
    QVERIFY(!keptDevices->empty());

    // Exit ends in the uninitialized state. The bloc's list, the repository's list, the caches,
    // the current account and the current HMI are all emptied.
    bloc.add(HmiExitingEvent{});
    QTRY_COMPARE(_states.last(), QStringLiteral("uninitialized"));
    QVERIFY(bloc.hmiList().empty());
    QVERIFY(bloc.hmiRepository().hmiList->empty());
    QVERIFY(!bloc.listLoaded());
    QVERIFY(bvxdata::bvxDevices->empty());
    QVERIFY(bvxdata::bvxLocations->empty());
    QVERIFY(bvxdata::bvxAccountRoles->empty());
    QVERIFY(bvxdata::bvxUserRoles->empty());
    QVERIFY(!bvxdata::currentAccount);
    QVERIFY(!bvxdata::currentHmi);
    QCOMPARE(bvxdata::currentUser, user);
    // Whoever kept the old list keeps its entries.
    QVERIFY(!keptDevices->empty());
}

QTEST_GUILESS_MAIN(TestHmiBloc)
#include "test_hmi_bloc.moc"
