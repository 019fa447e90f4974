/*
 * Drives both alert-editing pages end to end against a local HTTP test server. Before each test,
 * init resets the server to its demo data, stores the demo account id, clears the bvxdata caches
 * and signs in with the alert contacts role. cleanup runs after each test, so no cache, client or
 * toast carries over. Each test starts a page controller and waits for it to load. It then opens
 * the editor through the page and scripts the editor and picker dialogs through
 * ScriptedDialogPresenter. Last, it checks the server's recorded requests in order, the rebuilt
 * tile and the patched cache. The helpers find where a definition shows on each page and rewrite
 * the server's alerts answer for one definition.
 */
#include "bloc/alerts/alerts_bloc.h"
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_kind.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_trigger.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "demo_data.h"
#include "dialogs/add_contact_to_alert_dialog_controller.h"
#include "dialogs/alert_edit_dialog_controller.h"
#include "screens/alerts/alerts_page_state.h"
#include "screens/devices/device_tile.h"
#include "screens/devices/devices_page_state.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/cached_alerts.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

namespace {

// The same id goes into the account record and the one role model below, so the account, its role
// list and the user's role list all name one role.
constexpr qint64 alertContactRole = 12;

// The demo account, its user holding the alert contacts role.
void signIn() {
    // Replaces the global account wholesale; init runs this after bvxdata::clearAll, so each test
    // starts signed in with these values.
    bvxdata::currentAccount =
        std::make_shared<AccountModel>(AccountModel{demo::accountId, 11, alertContactRole, 13, 14});
    // One shared role object is placed in both lists; assigning through the pointers replaces the
    // lists' contents rather than the list objects.
    const auto role =
        std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{alertContactRole, "Alert Contacts"});
    *bvxdata::bvxAccountRoles = {role};
    *bvxdata::bvxUserRoles = {role};
}

// The devices page's shown row, channel and alert row of a definition on a device's tile.
struct AlertRowPlace {
    // All three stay -1 when placeOf finds nothing; callers test row >= 0 before using the others.
    int row = -1;
    int channel = -1;
    int alertRow = -1;
};

// Walks the shown tiles, skipping location headers, other devices and devices without channels.
// For each channel it asks DeviceTileContent::alertRows for the rows the card builds and returns
// the first match. row is an index among shown tiles, so it can go straight to tiles()->index.
AlertRowPlace placeOf(DevicesPageState& controller, qint64 deviceId, qint64 definitionId) {
    for (int row = 0; row < controller.tiles()->rowCount(); ++row) {
        const DeviceTile* tile = controller.tiles()->shownTile(row);
        if (tile->isLocationHeader || tile->device->id != deviceId || !tile->device->channels)
            continue;
        const auto& channels = *tile->device->channels;
        for (int channel = 0; channel < int(channels.size()); ++channel) {
            const auto rows = DeviceTileContent::alertRows(*tile->device, *channels[size_t(channel)]);
            for (int alertRow = 0; alertRow < int(rows.size()); ++alertRow) {
                if (rows[size_t(alertRow)]->alertDefinition->id == definitionId)
                    return {row, channel, alertRow};
            }
        }
    }
    // Not found: row, channel and alertRow all -1.
    return {};
}

// The alert rows the tile's channel card shows: "title, active" each.
QStringList shownAlertRows(DevicesPageState& controller, const AlertRowPlace& place) {
    // Reads through the list model's ChannelsRole, i.e. what the view receives, not the tile
    // structs. An out-of-range channel gives an empty QVariant and so an empty list.
    const QModelIndex index = controller.tiles()->index(place.row);
    const QVariantList cards = controller.tiles()->data(index, DeviceTileListModel::ChannelsRole).toList();
    QStringList rows;
    for (const QVariant& row :
         cards.value(place.channel).toMap().value(QStringLiteral("alertRows")).toList()) {
        const QVariantMap shown = row.toMap();
        // For example a title "1: Wet well high" with active true gives "1: Wet well high,
        // active"; inactive rows end in ", clear".
        rows.append(shown.value(QStringLiteral("title")).toString() +
                    (shown.value(QStringLiteral("active")).toBool() ? QStringLiteral(", active")
                                                                    : QStringLiteral(", clear")));
    }
    return rows;
}

// Linear search of the shown alert tiles by definition id; -1 when absent.
int alertTileRow(AlertsPageState& controller, qint64 definitionId) {
    for (int row = 0; row < controller.tiles()->rowCount(); ++row) {
        if (controller.alertTiles().shownTile(row)->definition->alertDefinition->id == definitionId)
            return row;
    }
    return -1;
}

// QList::value returns a default request for an index past the end. qobject_cast gives null when
// the controller is of another type, so callers QVERIFY the result.
template <class Controller> Controller* controllerOf(const ScriptedDialogPresenter& presenter, int index) {
    return qobject_cast<Controller*>(presenter.requests().value(index).controller.data());
}

// The stand-in's demo alerts answer with one definition's trigger and bitmask as the service stores them.
bool storeTrigger(StandinServer& server, qint64 definitionId, const QString& action, qint64 bitmask) {
    // A throwaway manager fetches the server's current alerts answer over real HTTP, so only the
    // one definition's fields change and the rest of the demo JSON stays as served.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(server.apiBaseUrl().resolved(QUrl(QStringLiteral("mobile/alerts/1"))))));
    // Gives up after 5 s and reports false, which the calling test turns into a failure.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
        return false;
    nlohmann::json answer = nlohmann::json::parse(reply->readAll().toStdString());
    bool found = false;
    // Every entry with the id is rewritten; found records whether any matched.
    for (nlohmann::json& entry : answer["alertDefinitions"]) {
        if (entry["alertDefinition"]["id"] == definitionId) {
            entry["alertDefinition"]["action"] = action.toStdString();
            entry["alertDefinition"]["bitmask"] = bitmask;
            found = true;
        }
    }
    // Installs the edited body as the fixed answer for that path, so the page's later load sees
    // the stored trigger and mask.
    server.setAnswer("GET", QStringLiteral("mobile/alerts/1"),
                     jsonAnswer(200, QByteArray::fromStdString(answer.dump())));
    // Drops the fetch above from the log so later request checks see only the page's own traffic.
    server.clearRequests();
    return found;
}

} // namespace

// Each page's alert editor end to end over HTTP to the stand-in: opened through the page's listener, a
// contact picked and one deleted, saved until the editor may close; the requests in order and the tile
// rebuilt from the patched cache with its alarm kept.
class TestAlertEditorsRoundTrip : public QObject {
    Q_OBJECT

private slots:
    // Once for the whole class; init and cleanup wrap every test slot.
    void initTestCase();
    void init();
    void cleanup();

    void devicesPageEditsAnAlert();
    void alertsPageEditsAnAlert();
    void devicesPageAddsAnAlert();
    void storedTriggerSavedAsStoredOrNoticed_data();
    void storedTriggerSavedAsStoredOrNoticed();

private:
    // Picks the one candidate left, deletes the first contact and renames, then saves.
    void pickDeleteAndSave(ScriptedDialogPresenter& presenter, DialogKind editorKind,
                           const QStringList& linked, const QString& left);
    // One "METHOD path" string per recorded request, in arrival order, e.g. "PUT
    // mobile/alerts/501".
    QStringList requestLines() const;
    // The page loaded with its values (that read then no longer runs), and where definition 501 shows.
    AlertRowPlace loadedPlaceOf501(DevicesPageState& controller);

    // Lives for the whole run; init resets its data and answers before each test.
    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
};

void TestAlertEditorsRoundTrip::initTestCase() {
    startStandinTest(_legacy, _server);
}

// Order matters: the server is reset and the account id is stored before any page starts. The
// awaitTask means the id is saved before the caches are cleared and the demo account installed.
void TestAlertEditorsRoundTrip::init() {
    resetToDemo(_server);
    awaitTask(SecureStorageService::instance().saveAccountId(demo::accountId));
    bvxdata::clearAll();
    signIn();
    ToastService::instance().clear();
}

void TestAlertEditorsRoundTrip::cleanup() {
    // Lets pending events and replies run for 50 ms before the API client and caches are reset
    // under them.
    QTest::qWait(50);
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
    ToastService::instance().clear();
}

QStringList TestAlertEditorsRoundTrip::requestLines() const {
    QStringList lines;
    for (const StandinRequest& request : _server.requests())
        lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return lines;
}

AlertRowPlace TestAlertEditorsRoundTrip::loadedPlaceOf501(DevicesPageState& controller) {
    // Waits up to 10 s until the first cached device has its values, then for the list view
    // (qWaitFor's default 5 s). Either timeout returns a place with row -1.
    controller.start();
    const bool loaded = QTest::qWaitFor(
        [] { return !bvxdata::bvxDevices->empty() && bvxdata::bvxDevices->front()->values; }, 10000);
    if (!loaded || !QTest::qWaitFor([&] { return controller.view() == DevicesPageState::View::List; }))
        return {};
    // Device 101 and definition 501 are the demo ids the device tests edit.
    return placeOf(controller, 101, 501);
}

void TestAlertEditorsRoundTrip::pickDeleteAndSave(ScriptedDialogPresenter& presenter, DialogKind editorKind,
                                                  const QStringList& linked, const QString& left) {
    // The editor is presenter request 0 and the picker opened from it is request 1.
    QTRY_COMPARE(presenter.requests().size(), 1);
    QCOMPARE(presenter.requests().first().kind, editorKind);
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    QVERIFY(editor);
    QCOMPARE(editor->contactNames(), linked);
    editor->addContact();
    QTRY_COMPARE(presenter.requests().size(), 2);
    auto* picker = controllerOf<AddContactToAlertDialogController>(presenter, 1);
    QVERIFY(picker);
    // Only contacts not already linked are offered, so exactly one remains.
    QCOMPARE(picker->candidates(), QStringList{left});
    picker->setSelectedIndex(0);
    picker->select();
    // The picked contact is appended after the linked ones.
    QTRY_COMPARE(editor->contactNames(), linked + QStringList{left});
    // Removes the first linked contact; with the pick above, the save must both add and delete
    // links.
    editor->removeContact(0);
    editor->setName(QStringLiteral("Wet well very high"));
    // Picking a contact asks nothing of the service.
    QCOMPARE(requestLines(), QStringList());
    // The editor closes once the service has taken the whole save.
    QSignalSpy saved(editor->progress(), &DialogSaveProgress::saved);
    // save() returning true only means the save started; the spy waits for the saved signal, which
    // fires once the service has answered.
    QVERIFY(editor->save());
    QTRY_COMPARE(saved.size(), 1);
}

void TestAlertEditorsRoundTrip::devicesPageEditsAnAlert() {
    ScriptedDialogPresenter presenter;
    DevicesPageState controller;
    const AlertRowPlace place = loadedPlaceOf501(controller);
    QVERIFY(place.row >= 0);
    QCOMPARE(shownAlertRows(controller, place).value(place.alertRow),
             QStringLiteral("1: Wet well high, active"));
    // Clears the load's requests so the checks below count only the save's.
    _server.clearRequests();

    controller.editAlert(place.row, place.channel, place.alertRow);
    // The demo's definition 501 links the desk (301) and Dana (302); the technician (303) is left.
    pickDeleteAndSave(presenter, DialogKind::DevicesEditAlert, {"Operations Desk", "Dana Whitfield"},
                      "On-call Technician");
    // A failed QCOMPARE inside the helper returns only from the helper, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;
    // Waits for all three before checking the order: definition update, links put, then the
    // removed link deleted.
    QTRY_COMPARE(requestLines().size(), 3);
    QCOMPARE(requestLines(), (QStringList{"PUT mobile/alerts/501", "PUT mobile/alertcontactlinks",
                                          "DELETE mobile/alertcontactlinks/501/301"}));
    // The links body lists the contact ids in the editor's order: the kept 302, then the picked
    // 303.
    QVERIFY(_server.requests()[1].body.contains("[302,303]"));
    // The tile is rebuilt on the save's last state, from the cache the save patched.
    QTRY_COMPARE(shownAlertRows(controller, place).value(place.alertRow),
                 QStringLiteral("1: Wet well very high, active"));
    // The cached record holds the new links in the same order, showing the tile was rebuilt from
    // the patched cache, not a reload.
    QCOMPARE(linkTexts(*cachedRecord(501)), (QStringList{"0:302", "0:303"}));
}

void TestAlertEditorsRoundTrip::alertsPageEditsAnAlert() {
    ScriptedDialogPresenter presenter;
    AlertsPageState controller;
    controller.start();
    // Up to 10 s for the first load to reach content.
    QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), ListPageController::Phase::Content, 10000);
    const int row = alertTileRow(controller, 503);
    QVERIFY(row >= 0);
    const QModelIndex index = controller.tiles()->index(row);
    // Active before the edit; the same check after the save shows the alarm state survives the
    // rebuild.
    QCOMPARE(controller.tiles()->data(index, AlertTileListModel::StatusRole).toInt(),
             int(AlertTileContent::Status::Active));
    _server.clearRequests();

    controller.editAlert(row);
    // The demo's definition 503, on a device that is not snoozed, links the desk (301) and the technician
    // (303); Dana (302) is left.
    pickDeleteAndSave(presenter, DialogKind::AlertsEditAlert, {"Operations Desk", "On-call Technician"},
                      "Dana Whitfield");
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(requestLines().size(), 3);
    QCOMPARE(requestLines(), (QStringList{"PUT mobile/alerts/503", "PUT mobile/alertcontactlinks",
                                          "DELETE mobile/alertcontactlinks/503/301"}));
    // Kept contact first, picked one second: [303,302].
    QVERIFY(_server.requests()[1].body.contains("[303,302]"));
    // Looks the row up again on each call, since the rebuilt list may move the tile.
    const auto titleOf503 = [&] {
        return controller.tiles()->data(controller.tiles()->index(alertTileRow(controller, 503)),
                                        AlertTileListModel::TitleRole);
    };
    QTRY_COMPARE(titleOf503().toString(), QStringLiteral("Wet well very high"));
    QCOMPARE(linkTexts(*cachedRecord(503)), (QStringList{"0:303", "0:302"}));
    const QModelIndex rebuilt = controller.tiles()->index(alertTileRow(controller, 503));
    QCOMPARE(controller.tiles()->data(rebuilt, AlertTileListModel::StatusRole).toInt(),
             int(AlertTileContent::Status::Active));
}

// A channel's add-alert button: the editor for a new definition, one contact picked, Save creates it
// with that contact and the tile shows its new row.
void TestAlertEditorsRoundTrip::devicesPageAddsAnAlert() {
    ScriptedDialogPresenter presenter;
    DevicesPageState controller;
    const AlertRowPlace place = loadedPlaceOf501(controller);
    QVERIFY(place.row >= 0);
    // Counted before adding, so the check after saving can expect exactly one more row.
    const int rowsBefore = int(shownAlertRows(controller, place).size());
    _server.clearRequests();

    // Adding opens the same DevicesEditAlert dialog kind as editing, with a new definition.
    controller.addAlert(place.row, place.channel);
    QTRY_COMPARE(presenter.requests().size(), 1);
    QCOMPARE(presenter.requests().first().kind, DialogKind::DevicesEditAlert);
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    QCOMPARE(editor->title(), QStringLiteral("Add Alert Configuration"));
    QCOMPARE(editor->contactNames(), QStringList());
    editor->addContact();
    QTRY_COMPARE(presenter.requests().size(), 2);
    auto* picker = controllerOf<AddContactToAlertDialogController>(presenter, 1);
    QCOMPARE(picker->candidates(), (QStringList{"Operations Desk", "Dana Whitfield", "On-call Technician"}));
    // Index 1 of the candidates above is Dana Whitfield.
    picker->setSelectedIndex(1);
    picker->select();
    QTRY_COMPARE(editor->contactNames(), QStringList{"Dana Whitfield"});
    editor->setName(QStringLiteral("Wet well low"));
    QSignalSpy saved(editor->progress(), &DialogSaveProgress::saved);
    QVERIFY(editor->save());
    QTRY_COMPARE(saved.size(), 1);

    // Creating sends one POST only; the picked contact travels in its body, as the name check
    // below shows.
    QTRY_COMPARE(requestLines().size(), 1);
    QCOMPARE(requestLines(), QStringList{"POST mobile/alerts"});
    const QByteArray body = _server.requests().first().body;
    // The action text a new definition is sent with when the trigger is left untouched.
    QVERIFY2(body.contains(R"j("action":"OnThreshold(0.0,>0.0,text,email)")j"), body.constData());
    QVERIFY2(body.contains(R"("name":"Dana Whitfield")"), body.constData());
    QTRY_COMPARE(shownAlertRows(controller, place).size(), rowsBefore + 1);
    // A new definition is not active, so its row ends in ", clear".
    QCOMPARE(shownAlertRows(controller, place).last(), QStringLiteral("1: Wet well low, clear"));
}

void TestAlertEditorsRoundTrip::storedTriggerSavedAsStoredOrNoticed_data() {
    // twin picks the page; noticed says the editor should open with the unreadable-trigger notice.
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("bitmask");
    QTest::addColumn<bool>("noticed");
    // The largest qint64, which must come back unchanged through the save.
    QTest::newRow("devices: kept, 64-bit mask")
        << "devices"
        << "OnThreshold(16.0,>0.5,text,email)" << qint64(9223372036854775807) << false;
    QTest::newRow("alerts: kept, 32 bits set") << "alerts"
                                               << "OnInactivity(email)" << qint64(4294967295) << false;
    // Blanks around the flags make the stored trigger unreadable, so the notice shows.
    QTest::newRow("devices: blanks around the flags")
        << "devices"
        << "OnThreshold(1,>2, text,email )" << qint64(65535) << true;
    QTest::newRow("alerts: an inactivity argument") << "alerts"
                                                    << "OnInactivity(60,text)" << qint64(65535) << true;
}

// A trigger and a bitmask as the service stores them: an odd trigger opens the editor with the notice; an
// untouched Save of a kept one sends the stored text and mask back unchanged.
void TestAlertEditorsRoundTrip::storedTriggerSavedAsStoredOrNoticed() {
    QFETCH(QString, twin);
    QFETCH(QString, action);
    QFETCH(qint64, bitmask);
    QFETCH(bool, noticed);
    // 501 sits on device 101's tile; 503 is the alerts-page definition.
    const qint64 id = twin == "devices" ? 501 : 503;
    QVERIFY(storeTrigger(_server, id, action, bitmask));
    ScriptedDialogPresenter presenter;
    // Only the chosen page is built, and it lives until the test ends so its editor stays valid.
    std::optional<DevicesPageState> devicesPage;
    std::optional<AlertsPageState> alertsPage;
    if (twin == "devices") {
        const AlertRowPlace place = loadedPlaceOf501(devicesPage.emplace());
        QVERIFY(place.row >= 0);
        devicesPage->editAlert(place.row, place.channel, place.alertRow);
    } else {
        alertsPage.emplace().start();
        QTRY_COMPARE_WITH_TIMEOUT(alertsPage->phase(), ListPageController::Phase::Content, 10000);
        const int row = alertTileRow(*alertsPage, id);
        QVERIFY(row >= 0);
        alertsPage->editAlert(row);
    }
    QTRY_COMPARE(presenter.requests().size(), 1);
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    QVERIFY(editor);
    // Kept triggers open with an empty notice.
    QCOMPARE(editor->notice(), noticed ? alertTriggerUnreadableNotice : QString());
    // The mask is shown as its decimal text even when the trigger gets the notice.
    QCOMPARE(editor->bitmask(), QString::number(bitmask));
    // Noticed rows only check the opened editor; they never save.
    if (noticed)
        return;
    _server.clearRequests();
    QSignalSpy saved(editor->progress(), &DialogSaveProgress::saved);
    QVERIFY(editor->save());
    QTRY_COMPARE(saved.size(), 1);
    const QList<StandinRequest> requests = _server.requests();
    // The save may send other requests; only the PUT for this definition is checked.
    const auto put = std::find_if(requests.begin(), requests.end(), [&](const StandinRequest& request) {
        return request.method == "PUT" && request.path == QStringLiteral("mobile/alerts/%1").arg(id);
    });
    QVERIFY(put != requests.end());
    const nlohmann::json sent = nlohmann::json::parse(put->body.toStdString());
    QCOMPARE(QString::fromStdString(sent["action"].get<std::string>()), action);
    // Comparing the dumped JSON text catches a mask sent as a float or a string, which would print
    // differently from the integer.
    QCOMPARE(QString::fromStdString(sent["bitmask"].dump()), QString::number(bitmask));
}

QTEST_MAIN(TestAlertEditorsRoundTrip)
#include "test_alert_editors_round_trip.moc"
