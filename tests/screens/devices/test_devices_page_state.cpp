/*
 * Drives the devices page's controller over HTTP against the local test server, seeded with demo
 * data, without any scene. initTestCase starts the server once. init resets it to the demo data,
 * stores the demo account id and empties the bvxdata caches and toasts; cleanup resets the API
 * client and clears them again, so every test starts from an empty cache. Each test feeds events
 * into controller.bloc() or calls start and pullToRefresh, then watches stateChanged, the tile
 * list, the message bar and the requests the server recorded. The pressed-state test replaces the
 * page's dialogs with logging lambdas and uses a ScriptedDialogPresenter to catch the
 * access-denied dialog.
 */
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_kind.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "demo_data.h"
#include "screens/devices/devices_page_state.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

using namespace devices;

namespace {

// Wraps an id and a name in a shared BrenvoxRoleModel, the form the account and user role caches
// hold.
std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

// Picks which button-press event a row of the data-driven test sends to the bloc.
enum class Pressed { EditDevice, EditChannel, AddAlert, EditAlert };

// The first cached device having values shows that the values request has answered. The empty
// check comes first, so front() is never reached on an empty list.
bool valuesLoaded() {
    return !bvxdata::bvxDevices->empty() && bvxdata::bvxDevices->front()->values;
}

} // namespace

// Lets QTest::addColumn<Pressed> and QFETCH carry the enum.
Q_DECLARE_METATYPE(Pressed)

// The devices page's listener without a scene: permission checks and dialogs for the pressed states,
// tile rebuilds, the one values request and the failure bar, over HTTP to the stand-in.
class TestDevicesPageState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pressedStateChecksThenOpensAndCompletes_data();
    void pressedStateChecksThenOpensAndCompletes();
    void firstLoadBuildsTilesAndAsksForValuesOnce();
    void failedReloadShowsItsMessageForFourSeconds();
    void failedRenameAnswersTheDialogNotThePage();

private:
    // Serves the demo HTTP answers; tests override single routes with setAnswer and count its
    // recorded requests.
    StandinServer _server;
    // Handed to startStandinTest with the server in initTestCase.
    std::optional<QTemporaryDir> _legacy;
};

void TestDevicesPageState::initTestCase() {
    startStandinTest(_legacy, _server);
}

void TestDevicesPageState::init() {
    resetToDemo(_server);
    // awaitTask blocks until the id is stored, so it is in place before any page in the test
    // starts.
    awaitTask(SecureStorageService::instance().saveAccountId(demo::accountId));
    bvxdata::clearAll();
    ToastService::instance().clear();
}

void TestDevicesPageState::cleanup() {
    // Resets the client between tests so that routes or state from one test do not carry into the
    // next.
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    ToastService::instance().clear();
}

void TestDevicesPageState::pressedStateChecksThenOpensAndCompletes_data() {
    QTest::addColumn<Pressed>("pressed");
    QTest::addColumn<QString>("outcome"); // "allowed", or the role the refusal names
    // Each kind carries the text used in row names, giving twelve rows such as "edit device,
    // refused".
    const QList<std::pair<Pressed, QString>> kinds{{Pressed::EditDevice, "edit device"},
                                                   {Pressed::EditChannel, "edit channel"},
                                                   {Pressed::AddAlert, "add alert"},
                                                   {Pressed::EditAlert, "edit alert"}};
    for (const auto& [kind, name] : kinds) {
        for (const QString outcome : {"allowed", "refused", "error"})
            QTest::newRow(qPrintable(name + ", " + outcome)) << kind << outcome;
    }
}

// The permission of the state, then its dialog or the access-denied one, then the complete event: the
// page is back in the loaded state.
void TestDevicesPageState::pressedStateChecksThenOpensAndCompletes() {
    QFETCH(Pressed, pressed);
    QFETCH(QString, outcome);
    // Device and channel edits need the Locations role (13); both alert presses need Alert
    // Contacts (12).
    const bool needsLocation = pressed == Pressed::EditDevice || pressed == Pressed::EditChannel;
    // Role 13 grants locations, 12 alert contacts; "error": the account's role id names no role.
    const qint64 locationRole = outcome == "error" ? 99 : 13;
    // 98 and 99 are missing from bvxAccountRoles below, so looking up the account's role id finds
    // no role and the refusal names "error".
    const qint64 alertRole = outcome == "error" ? 98 : 12;
    // Account id 5 is the value showDevicesEditAlert later expects as accountId.
    bvxdata::currentAccount =
        std::make_shared<AccountModel>(AccountModel{5, 11, alertRole, locationRole, 14});
    *bvxdata::bvxAccountRoles = {role(12, "Alert Contacts"), role(13, "Locations")};
    // In "refused" rows the user role cache stays as init left it, empty, so the needed role is
    // not held.
    if (outcome == "allowed")
        *bvxdata::bvxUserRoles = {role(needsLocation ? 13 : 12, "held")};

    ScriptedDialogPresenter presenter;
    DevicesPageState controller;
    // The page's own first load, and the values read its first loaded state asks for, end before the
    // press: their loaded states must not be counted as the press's.
    bool valuesAsked = false;
    // Records whether a values refresh was ever seen, so the wait below cannot end on the first
    // loaded state alone.
    connect(&controller.bloc(), &BlocBase::stateChanged, this, [&] {
        valuesAsked |= std::holds_alternative<DevicesPageValuesRefreshingState>(controller.bloc().state());
    });
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(
        valuesAsked && std::holds_alternative<DevicesPageLoadedState>(controller.bloc().state()), 10000);
    QStringList log;
    // Connected only after the initial load, so the log holds just the loaded states and dialogs
    // that follow the press.
    connect(&controller.bloc(), &BlocBase::stateChanged, this, [&] {
        if (std::holds_alternative<DevicesPageLoadedState>(controller.bloc().state()))
            log.append(QStringLiteral("loaded"));
    });
    const auto device = std::make_shared<DeviceModel>();
    // Device 101 at location 1, with the definition's channel 3 below, gives the ids
    // showDevicesEditAlert compares.
    device->id = 101;
    device->locationId = 1;
    const auto location = std::make_shared<LocationModel>();
    const auto channel = std::make_shared<ChannelModel>();
    const auto definition =
        std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>());
    definition->alertDefinition->channelId = 3;

    DevicesPageDialogs dialogs;
    // A mismatch in QCOMPARE fails the test and returns from the lambda before anything is logged.
    dialogs.editDeviceInfo = [&](auto shownDevice, auto shownLocation) {
        QCOMPARE(shownDevice, device);
        QCOMPARE(shownLocation, location);
        log.append(QStringLiteral("device info"));
    };
    dialogs.editChannelInfo = [&](auto shownChannel) {
        QCOMPARE(shownChannel, channel);
        log.append(QStringLiteral("channel info"));
    };
    dialogs.showDevicesEditAlert = [&](auto shown, bool isNew, auto accountId, auto locationId, auto deviceId,
                                       auto channelId) {
        QCOMPARE(shown, definition);
        QCOMPARE(accountId, std::optional<qint64>(5));
        QCOMPARE(locationId, std::optional<qint64>(1));
        QCOMPARE(deviceId, std::optional<qint64>(101));
        QCOMPARE(channelId, std::optional<qint64>(3));
        log.append(isNew ? QStringLiteral("new alert") : QStringLiteral("edit alert"));
    };
    // The dialogs must be installed before the press, because the bloc opens them while it handles
    // the event.
    controller.setDialogs(dialogs);

    QString dialog;
    switch (pressed) {
    case Pressed::EditDevice:
        controller.bloc().add(DevicesEditDeviceButtonPressEvent{device, location});
        dialog = QStringLiteral("device info");
        break;
    case Pressed::EditChannel:
        controller.bloc().add(DevicesEditChannelButtonPressEvent{channel});
        dialog = QStringLiteral("channel info");
        break;
    case Pressed::AddAlert:
        controller.bloc().add(DevicesAddAlertButtonPressEvent{definition, device, 5});
        dialog = QStringLiteral("new alert");
        break;
    case Pressed::EditAlert:
        controller.bloc().add(DevicesEditAlertButtonPressEvent{definition, device, 5});
        dialog = QStringLiteral("edit alert");
        break;
    }
    // An allowed press logs its dialog and then "loaded" (2 entries); a refusal or error logs only
    // "loaded" (1 entry).
    QTRY_COMPARE(log.size(), outcome == "allowed" ? 2 : 1);
    // A short extra wait lets any stray later state reach the log, so the exact comparisons below
    // catch it.
    QTest::qWait(20);
    if (outcome == "allowed") {
        QCOMPARE(log, (QStringList{dialog, "loaded"}));
        // An allowed press opens its own dialog and raises nothing through the presenter.
        QVERIFY(presenter.requests().isEmpty());
        return;
    }
    QCOMPARE(log, QStringList{"loaded"});
    QCOMPARE(presenter.requests().size(), 1);
    QCOMPARE(presenter.requests().first().kind, DialogKind::RolePermissionDenied);
    // Example: a refused EditChannel row expects "Locations", a refused AddAlert row expects
    // "Alert Contacts", and every error row expects "error".
    const QString named = outcome == "error" ? "error" : (needsLocation ? "Locations" : "Alert Contacts");
    QCOMPARE(presenter.requests().first().properties.value("roleName").toString(), named);
}

// Headers before their location's devices, none for a location without devices or a device whose
// location is not cached; the values request follows the first load only.
void TestDevicesPageState::firstLoadBuildsTilesAndAsksForValuesOnce() {
    DevicesPageState controller;
    controller.start();
    // A second start must not begin a second load; the single values read counted below depends on
    // this.
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(valuesLoaded(), 10000);
    QTRY_COMPARE(controller.view(), DevicesPageState::View::List);
    QStringList keys;
    for (const DeviceTile& tile : controller.tiles()->allTiles())
        keys.append(DeviceTileListModel::tileKey(tile));
    // Location 1's header is followed by its devices 101, 102 and 106, then location 2's header
    // and devices 103 to 107.
    QCOMPARE(keys, (QStringList{"header:1", "device:101", "device:102", "device:106", "header:2",
                                "device:103", "device:104", "device:105", "device:107"}));

    controller.pullToRefresh();
    // The overlay must show RefreshingDevices during the reload and return to None once it ends.
    QTRY_COMPARE(controller.overlay(), DevicesPageState::Overlay::RefreshingDevices);
    QTRY_COMPARE(controller.overlay(), DevicesPageState::Overlay::None);
    int valueReads = 0;
    // Counts reads of device 1's values across both starts and the reload; exactly one is
    // expected.
    for (const StandinRequest& request : _server.requests())
        valueReads += request.path == QStringLiteral("mobile/devices/1/values") ? 1 : 0;
    QCOMPARE(valueReads, 1);
    // The values were kept across the reload.
    QVERIFY(valuesLoaded());
}

void TestDevicesPageState::failedReloadShowsItsMessageForFourSeconds() {
    DevicesPageState controller;
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(valuesLoaded(), 10000);
    // Only the alerts read fails, and that is enough to make the whole reload fail.
    _server.setAnswer("GET", QStringLiteral("mobile/alerts/1"), jsonAnswer(500, R"({"error":"down"})"));
    controller.pullToRefresh();
    QTRY_VERIFY(ToastService::instance().messageBarShown());
    QCOMPARE(ToastService::instance().messageBarText(),
             QStringLiteral("Refreshing Devices failed: Something went wrong. Please try again."));
    // The bar stays up for 4000 ms, the four seconds the test name promises.
    QCOMPARE(ToastService::instance().messageBarDurationMs(), 4000);
    // After the failure the page still shows the list, and the bloc returns to its loaded state.
    QTRY_COMPARE(controller.view(), DevicesPageState::View::List);
    QTRY_VERIFY(std::holds_alternative<DevicesPageLoadedState>(controller.bloc().state()));
}

// A change the service refuses: its message in the bar, the list as it was.
// A refused rename is shown by the dialog that waits for it: the page shows no bar of its own and
// keeps the list as it was.
void TestDevicesPageState::failedRenameAnswersTheDialogNotThePage() {
    DevicesPageState controller;
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(valuesLoaded(), 10000);
    const std::shared_ptr<DeviceModel> cached = bvxdata::bvxDevices->front();
    const std::optional<QString> name = cached->name;
    // The PUT for the first cached device's id answers 500 with body "down", which ends up in the
    // message checked below.
    _server.setAnswer("PUT", QStringLiteral("devices/%1").arg(cached->id.value_or(0)), answer(500, "down"));
    // The edit goes through a copy, so the check on cached->name shows that a refused save leaves
    // the cached device alone.
    auto copy = std::make_shared<DeviceModel>(*cached);
    copy->name = QStringLiteral("Refused");
    std::optional<SaveOutcome> heard;
    controller.bloc().add(
        SubmitEditedDeviceModelEvent{copy, [&heard](const SaveOutcome& outcome) { heard = outcome; }});
    QTRY_VERIFY(heard.has_value());
    QVERIFY(!heard->saved);
    QCOMPARE(heard->message, QStringLiteral("HTTP request failed [bad response]\nError: down"));
    QTRY_VERIFY(std::holds_alternative<DevicesPageLoadedState>(controller.bloc().state()));
    QVERIFY(!ToastService::instance().messageBarShown());
    QCOMPARE(controller.view(), DevicesPageState::View::List);
    QCOMPARE(cached->name, name);
}

QTEST_MAIN(TestDevicesPageState)
#include "test_devices_page_state.moc"
