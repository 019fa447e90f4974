/*
 * Drives AlertsPageState, the alerts page's controller, without a view, while the API client talks
 * HTTP to a StandinServer. Tests call start, refresh, search and editAlert or post events to its
 * bloc. They then read its phase, loading step, tile list model, bloc state, dialog requests and
 * toasts. initTestCase starts the server once. init puts the server back to the demo answers,
 * stores the demo account id and empties the bvxdata caches and toasts; cleanup lets pending
 * events run before resetting the client and emptying them again. A test that needs other data
 * fills the caches or replaces one server answer with setAnswer before it builds the controller,
 * and counts the server's logged requests to tell a build from the caches from a reload.
 */
#include "bloc/alerts/alerts_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_kind.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "demo_data.h"
#include "demo_devices_records.h"
#include "screens/alerts/alerts_page_state.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

using namespace alerts;

namespace {

// A role record from an id and a name; the tests put these in the account's and the user's role
// caches.
std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

// id is the channel's database id and channelId its slot text; the rebuild rules pick between the
// two.
std::shared_ptr<ChannelModel> channel(qint64 id, QString slot) {
    auto made = std::make_shared<ChannelModel>();
    made->id = id;
    made->channelId = std::move(slot);
    return made;
}

// alertDefinitions starts as an empty list so watch() can append to it.
std::shared_ptr<DeviceModel> device(qint64 id, std::optional<QString> partNumber, qint64 locationId,
                                    std::vector<std::shared_ptr<ChannelModel>> channels) {
    auto made = std::make_shared<DeviceModel>();
    made->id = id;
    made->partNumber = std::move(partNumber);
    made->locationId = locationId;
    made->channels = std::move(channels);
    made->alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
    return made;
}

// Adds a definition watching channelId, which is matched against a slot number or a database id
// depending on the part number; nullopt watches no channel.
void watch(DeviceModel& device, qint64 id, QString name, std::optional<qint64> channelId) {
    auto definition = std::make_shared<AlertDefinitionModel>();
    definition->id = id;
    definition->name = std::move(name);
    definition->channelId = channelId;
    device.alertDefinitions->push_back(std::make_shared<AlertDefinitionWithMetadataModel>(definition));
}

std::shared_ptr<LocationModel> location(qint64 id, QString name) {
    auto made = std::make_shared<LocationModel>();
    made->id = id;
    made->name = std::move(name);
    return made;
}

// "<definition name>@<slot text>" of each tile.
QStringList named(const std::vector<AlertTile>& tiles) {
    QStringList names;
    // A tile without a slot text is written with "-".
    for (const AlertTile& tile : tiles)
        names.append(AlertTileContent::title(tile) + QLatin1Char('@') +
                     tile.channel->channelId.value_or("-"));
    return names;
}

} // namespace

// The alerts page's listener without a scene: loading steps, the tile rebuild from the caches, the search
// across a refresh, the edit handshake and the failure bar, over HTTP to the stand-in.
class TestAlertsPageState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadingStepsThenTheList();
    void rebuildByLocationAndDeviceWithTheChannelRules();
    void searchIsKeptAcrossARefresh();
    void handshakeChecksOpensAndCompletesAtOnce_data();
    void handshakeChecksOpensAndCompletesAtOnce();
    void failedRefreshShowsItsMessageForFourSeconds();
    void snoozeEndRedrawsItsTiles();
    void settingsPressDuringASaveLeavesItsResultDrawn();

private:
    StandinServer _server;
    // Handed to startStandinTest with the server and kept as a member so it lasts until the test
    // case ends.
    std::optional<QTemporaryDir> _legacy;
};

void TestAlertsPageState::initTestCase() {
    startStandinTest(_legacy, _server);
}

void TestAlertsPageState::init() {
    resetToDemo(_server);
    // Waits for the account id to be stored before the test runs.
    awaitTask(SecureStorageService::instance().saveAccountId(demo::accountId));
    bvxdata::clearAll();
    ToastService::instance().clear();
}

void TestAlertsPageState::cleanup() {
    // Lets the last test's queued events run before the client and caches are reset.
    QTest::qWait(50);
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    ToastService::instance().clear();
}

// The page's phases and steps as the view sees them, in order; the data request goes out once.
void TestAlertsPageState::loadingStepsThenTheList() {
    AlertsPageState controller;
    QCOMPARE(controller.title(), QStringLiteral("Brenvox Alerts"));
    QCOMPARE(controller.loadingSteps(), (QStringList{"Devices & Locations", "Alert Definitions"}));
    QStringList seen;
    // Records each phase or step signal as text: the step index while loading, the row count once
    // the list is shown.
    const auto note = [&] {
        seen.append(controller.phase() == ListPageController::Phase::Loading
                        ? QStringLiteral("loading %1").arg(controller.loadingStep())
                        : QStringLiteral("list %1").arg(controller.tiles()->rowCount()));
    };
    connect(&controller, &ListPageController::phaseChanged, this, note);
    connect(&controller, &ListPageController::loadingStepChanged, this, note);
    QCOMPARE(controller.phase(), ListPageController::Phase::Loading);
    controller.start();
    // A second start() must not send the data request again; reads below counts it.
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), ListPageController::Phase::Content, 10000);
    QVERIFY(controller.tiles()->rowCount() > 0);
    // Only one step change, to index 1, is seen before the single switch to the list.
    QCOMPARE(seen, (QStringList{"loading 1", QStringLiteral("list %1").arg(controller.tiles()->rowCount())}));
    int reads = 0;
    // Counts reads of the alerts path among all requests the server logged.
    for (const StandinRequest& request : _server.requests())
        reads += request.path == QStringLiteral("mobile/alerts/1") ? 1 : 0;
    QCOMPARE(reads, 1);
}

// Locations in cache order, their devices in cache order, definitions in list order, one tile per channel
// watched: by slot number on "KV" and "DAXO" devices, by database id on "QM" devices and on devices
// without a part number; a slot text without a number and a device whose location is not cached give none.
void TestAlertsPageState::rebuildByLocationAndDeviceWithTheChannelRules() {
    // KV matches by slot: the definition on 3 gets channel 110, whose slot is "3"; slot "A1" has
    // no number and matches nothing.
    auto kv =
        device(11, QStringLiteral("KV-200"), 1, {channel(110, "3"), channel(111, "A1"), channel(112, "4")});
    watch(*kv, 1, QStringLiteral("slot 3"), 3);
    // QM matches by database id: the definition on 3 gets channel id 3, whose slot is "7", not
    // channel 120 with slot "3".
    auto qm = device(12, QStringLiteral("QM-4"), 2, {channel(3, "7"), channel(120, "3")});
    watch(*qm, 2, QStringLiteral("QM by id"), 3);
    // Both DAXO channels have slot "5", so the one definition gives two tiles.
    auto daxo = device(13, QStringLiteral("DAXO-8"), 2, {channel(130, "5"), channel(131, "5")});
    watch(*daxo, 3, QStringLiteral("two channels"), 5);
    // Without a part number the match is by id, so channel id 9 with slot "1".
    auto bare = device(14, std::nullopt, 1, {channel(9, "1")});
    watch(*bare, 4, QStringLiteral("no part number"), 9);
    // Location 7 is not cached, so this device gives no tile.
    auto lost = device(15, QStringLiteral("KV-1"), 7, {channel(150, "1")});
    watch(*lost, 5, QStringLiteral("missing location"), 1);
    // "x2" has no number, so only slot "2" matches; definition 7 watches no channel and gives no
    // tile.
    auto odd = device(16, QStringLiteral("KV-1"), 1, {channel(160, "x2"), channel(161, "2")});
    watch(*odd, 6, QStringLiteral("second of two"), 2);
    watch(*odd, 7, QStringLiteral("no channel"), std::nullopt);
    *bvxdata::bvxDevices = {kv, qm, daxo, bare, lost, odd};
    *bvxdata::bvxLocations = {location(2, "Yard"), location(1, "Plant")};
    // The definitions cache is filled too; with devices, locations and definitions all cached,
    // start() sent no request, as the last check shows.
    bvxdata::bvxAlertDefinitions->push_back(kv->alertDefinitions->front());

    AlertsPageState controller;
    controller.start();
    QTRY_COMPARE(controller.phase(), ListPageController::Phase::Content);
    // Yard (location 2) is first in the cache, so its devices qm and daxo come before Plant's kv,
    // bare and odd.
    QCOMPARE(named(controller.alertTiles().allTiles()),
             (QStringList{"QM by id@7", "two channels@5", "two channels@5", "slot 3@3", "no part number@1",
                          "second of two@2"}));
    const std::vector<AlertTile>& tiles = controller.alertTiles().allTiles();
    // The two DAXO tiles differ only in channel, ids 130 and 131 in list order.
    QCOMPARE(tiles[1].channel->id, std::optional<qint64>(130));
    QCOMPARE(tiles[2].channel->id, std::optional<qint64>(131));
    // The cached records themselves, not copies.
    QCOMPARE(tiles[3].definition, kv->alertDefinitions->front());
    QCOMPARE(tiles[3].device, kv);
    QCOMPARE(_server.requests().size(), 0);
}

void TestAlertsPageState::searchIsKeptAcrossARefresh() {
    AlertsPageState controller;
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), ListPageController::Phase::Content, 10000);
    const int all = controller.tiles()->rowCount();
    // Upper-case query; the tiles it keeps contain "pump" in any case, as checked after the
    // refresh.
    controller.search(QStringLiteral("PUMP"));
    const std::vector<AlertTile> before = controller.alertTiles().shownTiles();
    QVERIFY(!before.empty());
    // The search must narrow the list, or keeping it across the refresh would prove nothing.
    QVERIFY(int(before.size()) < all);

    controller.refresh();
    // Waiting for refreshing to turn true first keeps the next wait from passing before the
    // refresh has begun.
    QTRY_VERIFY(controller.refreshing());
    QTRY_VERIFY_WITH_TIMEOUT(!controller.refreshing(), 10000);
    QCOMPARE(controller.searchText(), QStringLiteral("PUMP"));
    const std::vector<AlertTile> after = controller.alertTiles().shownTiles();
    // Same tiles by title and slot, in the same order.
    QCOMPARE(named(after), named(before));
    // Rebuilt from the records the refresh read.
    QVERIFY(after.front().definition != before.front().definition);
    for (const AlertTile& tile : after)
        QVERIFY2(tile.searchText.contains(QStringLiteral("pump"), Qt::CaseInsensitive),
                 qPrintable(tile.searchText));

    // An empty search shows every tile again.
    controller.search(QString());
    QCOMPARE(controller.tiles()->rowCount(), all);
}

void TestAlertsPageState::handshakeChecksOpensAndCompletesAtOnce_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("roleName"); // the access-denied dialog's, empty when granted
    QTest::newRow("granted") << "granted" << QString();
    QTest::newRow("refused") << "refused"
                             << "Alert Contacts";
    // Row "error": the account names a role id missing from the account's roles, and the dialog's
    // role name reads "error".
    QTest::newRow("no such role") << "error"
                                  << "error";
    // Row "gone": the page is destroyed while the dialog is open.
    QTest::newRow("page gone while refused") << "gone"
                                             << "Alert Contacts";
}

// The editor opens with the definition and the account's id, or the access-denied dialog names the role;
// the complete event follows at once, while that dialog is still open. A page that goes while it is open
// takes its state holder along, and the dialog's close finds nothing to post to.
void TestAlertsPageState::handshakeChecksOpensAndCompletesAtOnce() {
    QFETCH(QString, outcome);
    QFETCH(QString, roleName);
    // The first value, 5, is the account id the editor gets; the third is the role the edit needs,
    // 12 (Alert Contacts) or 98, which no account role has.
    bvxdata::currentAccount =
        std::make_shared<AccountModel>(AccountModel{5, 11, outcome == "error" ? 98 : 12, 13, 14});
    *bvxdata::bvxAccountRoles = {role(12, "Alert Contacts"), role(13, "Locations")};
    // Only the granted row gives the user role 12.
    if (outcome == "granted")
        *bvxdata::bvxUserRoles = {role(12, "held")};

    // Collects dialog requests and keeps the opened one until closeOpenDialog.
    ScriptedDialogPresenter presenter;
    auto controller = std::make_unique<AlertsPageState>();
    QStringList log;
    // Logs each time the bloc's state becomes AlertsPageLoadedState.
    connect(&controller->bloc(), &BlocBase::stateChanged, this, [&] {
        if (std::holds_alternative<AlertsPageLoadedState>(controller->bloc().state()))
            log.append(QStringLiteral("loaded"));
    });
    const auto definition =
        std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>());
    AlertsPageDialogs dialogs;
    // Stands in for the editor: checks that the same definition pointer comes through and logs the
    // account id, -1 if none.
    dialogs.showAlertsEditAlert = [&](auto shown, std::optional<qint64> accountId) {
        QCOMPARE(shown, definition);
        log.append(QStringLiteral("editor %1").arg(accountId.value_or(-1)));
    };
    controller->setDialogs(dialogs);
    // The press is posted straight to the bloc.
    controller->bloc().add(AlertsEditAlertButtonPressEvent{definition, std::make_shared<DeviceModel>()});

    if (outcome == "granted") {
        // Granted: the editor opens before the bloc is loaded again, and no dialog is requested.
        QTRY_COMPARE(log, (QStringList{"editor 5", "loaded"}));
        QVERIFY(presenter.requests().isEmpty());
        return;
    }
    QTRY_COMPARE(presenter.requests().size(), 1);
    QCOMPARE(presenter.requests().first().kind, DialogKind::RolePermissionDenied);
    QCOMPARE(presenter.requests().first().properties.value("roleName").toString(), roleName);
    // The loaded state arrives while the denied dialog is still open.
    QTRY_COMPARE(log, QStringList{"loaded"});
    QCOMPARE(presenter.openCount(), 1);
    if (outcome == "gone")
        controller.reset();
    // Closing must not add a second loaded entry; the wait gives any posted event time to arrive.
    QVERIFY(presenter.closeOpenDialog());
    QTest::qWait(20);
    QCOMPARE(log, QStringList{"loaded"});
}

void TestAlertsPageState::failedRefreshShowsItsMessageForFourSeconds() {
    AlertsPageState controller;
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), ListPageController::Phase::Content, 10000);
    const int tiles = controller.tiles()->rowCount();
    // Only the alerts read fails; the refresh meets it with a 500.
    _server.setAnswer("GET", QStringLiteral("mobile/alerts/1"), jsonAnswer(500, R"({"error":"down"})"));
    controller.refresh();
    QTRY_VERIFY(ToastService::instance().messageBarShown());
    QCOMPARE(ToastService::instance().messageBarText(),
             QStringLiteral("Refreshing Alerts failed: Something went wrong. Please try again."));
    // The bar stays for 4000 ms.
    QCOMPARE(ToastService::instance().messageBarDurationMs(), 4000);
    // After the failure the bloc is loaded again with the old tiles and the refresh flag cleared.
    QTRY_VERIFY(std::holds_alternative<AlertsPageLoadedState>(controller.bloc().state()));
    QCOMPARE(controller.tiles()->rowCount(), tiles);
    QVERIFY(!controller.refreshing());
}

// Every device's snooze ends two seconds after the load: its tiles show their alarms from then on, drawn
// again without a reload.
void TestAlertsPageState::snoozeEndRedrawsItsTiles() {
    const QDateTime end = QDateTime::currentDateTimeUtc().addSecs(2);
    nlohmann::ordered_json devices = demo::devices::deviceRecords();
    for (nlohmann::ordered_json& each : devices) {
        // One snooze per device, id 900 plus the device id, starting ten minutes before end and
        // lasting ten minutes, so each ends exactly at end, two seconds after the test began.
        each["snoozes"] = nlohmann::ordered_json::array(
            {{{"id", 900 + each["id"].get<qint64>()},
              {"deviceId", each["id"]},
              {"userId", demo::operatorUserId},
              {"scheduledStart", end.addSecs(-10 * 60).toString(Qt::ISODateWithMs).toStdString()},
              {"durationInMinutes", 10},
              {"reason", "Maintenance"},
              {"repeat", "none"},
              {"repeatDays", ""},
              {"status", "scheduled"}}});
    }
    // Replaces the devices read with the demo records carrying these snoozes.
    _server.setAnswer("GET", QStringLiteral("mobile/devices/1"),
                      jsonAnswer(200, QByteArray::fromStdString(devices.dump())));
    AlertsPageState controller;
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), ListPageController::Phase::Content, 10000);
    AlertTileListModel& tiles = controller.alertTiles();
    const auto statuses = [&tiles] {
        QList<int> each;
        for (int row = 0; row < tiles.rowCount(); ++row)
            each.append(tiles.data(tiles.index(row), AlertTileListModel::StatusRole).toInt());
        return each;
    };
    QVERIFY(tiles.rowCount() > 0);
    // The load must finish before the snoozes end, or the Snoozed check below would find them
    // already over.
    QVERIFY(QDateTime::currentDateTimeUtc() < end);
    QCOMPARE(statuses(), QList<int>(tiles.rowCount(), int(AlertTileContent::Status::Snoozed)));
    // Snapshot of the request count, so the last check shows the redraw came without a reload.
    const qsizetype requests = _server.requests().size();
    QSignalSpy redrawn(&tiles, &QAbstractItemModel::dataChanged);
    // Waits up to 4 s for the first row to be redrawn once the snoozes end.
    QVERIFY(redrawn.wait(4000));
    QVERIFY(QDateTime::currentDateTimeUtc() >= end);
    // Lets the remaining rows' dataChanged signals arrive.
    QTest::qWait(50);
    QVERIFY(!statuses().contains(int(AlertTileContent::Status::Snoozed)));
    QVERIFY(statuses().contains(int(AlertTileContent::Status::Active)));
    // One dataChanged per row.
    QCOMPARE(redrawn.size(), tiles.rowCount());
    // The roles argument of dataChanged names only StatusRole.
    QCOMPARE(redrawn.first().at(2).value<QList<int>>(), QList<int>{AlertTileListModel::StatusRole});
    QCOMPARE(_server.requests().size(), requests);
}

// The editor opens and the handshake completes while the save runs: the overlay stays until the save ends,
// and the tile then shows the saved name.
void TestAlertsPageState::settingsPressDuringASaveLeavesItsResultDrawn() {
    // The user holds role 12, which the account's roles name, so the editor opens instead of the
    // denied dialog.
    bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{5, 11, 12, 13, 14});
    *bvxdata::bvxAccountRoles = {role(12, "Alert Contacts")};
    *bvxdata::bvxUserRoles = {role(12, "held")};
    AlertsPageState controller;
    int opened = 0;
    AlertsPageDialogs dialogs;
    // Counts editor openings; no dialog is shown.
    dialogs.showAlertsEditAlert = [&opened](auto, std::optional<qint64>) { ++opened; };
    controller.setDialogs(dialogs);
    controller.start();
    QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), ListPageController::Phase::Content, 10000);
    AlertTileListModel& tiles = controller.alertTiles();
    const auto titles = [&tiles] {
        QStringList each;
        for (int row = 0; row < tiles.rowCount(); ++row)
            each.append(tiles.data(tiles.index(row), AlertTileListModel::TitleRole).toString());
        return each;
    };
    int row = 0;
    // Finds the row of definition 501, whose save is answered below.
    while (row < tiles.rowCount() && tiles.shownTile(row)->definition->alertDefinition->id != 501)
        ++row;
    QVERIFY(row < tiles.rowCount());
    // The PUT for 501 answers 200 with a third argument of 500; the checks below need the save
    // still running after the editor opens and a 50 ms wait.
    _server.setAnswer("PUT", QStringLiteral("mobile/alerts/501"), jsonAnswer(200, "{}", 500));
    // A copy of the shown definition with a new name, so the cached record changes only through
    // the save.
    auto edited = std::make_shared<AlertDefinitionModel>(*tiles.shownTile(row)->definition->alertDefinition);
    edited->name = QStringLiteral("Saved Name");
    bool saved = false;
    // The callback records whether the save succeeded.
    controller.bloc().add(SubmitEditedAlertEvent{
        edited, {}, {}, [&saved](const SaveOutcome& outcome) { saved = outcome.saved; }});
    // The running save shows as a refresh.
    QTRY_VERIFY(controller.refreshing());
    // The settings press comes while the save runs.
    controller.editAlert(row);
    QTRY_COMPARE(opened, 1);
    QTest::qWait(50);
    // The editor has opened but the save has not ended, and the overlay is still up.
    QVERIFY(!saved);
    QVERIFY(controller.refreshing());
    // The rows read their records when drawn: what counts is that the list is drawn again after the save.
    QSignalSpy redrawn(&tiles, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&tiles, &QAbstractItemModel::modelReset);
    QTRY_VERIFY(saved);
    QTRY_VERIFY(!controller.refreshing());
    // Either a per-row redraw or a full reset counts.
    QVERIFY(redrawn.size() + reset.size() > 0);
    QVERIFY2(titles().contains(QStringLiteral("Saved Name")), qPrintable(titles().join(" | ")));
}

QTEST_MAIN(TestAlertsPageState)
#include "test_alerts_page_state.moc"
