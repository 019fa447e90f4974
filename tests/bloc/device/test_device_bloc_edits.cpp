#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/standin_answers.h"

using namespace devices;

namespace {

// Visitor that turns the bloc's state variant into a label, so a run can be compared as a plain
// string list such as {"refreshing", "loaded"}; the generic overload labels every other
// alternative "other", and the failed label carries the state's message.
struct StateName {
    QString operator()(const DevicesPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const DevicesPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const DevicesOperationFailedState& state) const {
        return QStringLiteral("failed ") + state.message;
    }
    QString operator()(const auto&) const { return QStringLiteral("other"); }
};

// Returns the cached pointer itself rather than a copy, so tests can compare pointers to tell an
// in-place patch from a replacement by a reload; nullptr when no cached device has the id.
std::shared_ptr<DeviceModel> cachedDevice(qint64 id) {
    for (const std::shared_ptr<DeviceModel>& device : *bvxdata::bvxDevices) {
        if (device->id == id)
            return device;
    }
    return nullptr;
}

// Dereferences device.channels without a check, so it is only called on devices whose channel list
// is present; nullptr when no channel matches.
std::shared_ptr<ChannelModel> channelOf(const DeviceModel& device, qint64 id) {
    for (const std::shared_ptr<ChannelModel>& channel : *device.channels) {
        if (channel->id == id)
            return channel;
    }
    return nullptr;
}

// The start time carries milliseconds and local time so the serialized body can be matched exactly
// ("2026-03-04T05:06:07.089"); id 0 marks a snooze the service has not yet numbered.
std::shared_ptr<DeviceSnoozesDTO> newSnooze(qint64 deviceId) {
    auto snooze = std::make_shared<DeviceSnoozesDTO>();
    snooze->id = 0;
    snooze->deviceId = deviceId;
    snooze->userId = demo::operatorUserId;
    snooze->scheduledStart = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::LocalTime);
    snooze->durationInMinutes = 60;
    snooze->reason = QString();
    snooze->repeat = QStringLiteral("Never");
    snooze->status = QStringLiteral("Snoozed");
    return snooze;
}

// An absent snoozes list and an empty one both give an empty list, and a snooze without an id
// shows as "none", so tests can compare ids even before the service has assigned one.
QStringList snoozeIds(const DeviceModel& device) {
    QStringList ids;
    for (const std::shared_ptr<DeviceSnoozesDTO>& snooze :
         device.snoozes.value_or(std::vector<std::shared_ptr<DeviceSnoozesDTO>>{}))
        ids.append(snooze->id ? QString::number(*snooze->id) : QStringLiteral("none"));
    return ids;
}

// The only field set is dropConnection; the lost-answer test expects the client to report this as
// "connection error".
StandinAnswer dropped() {
    StandinAnswer result;
    result.dropConnection = true;
    return result;
}

} // namespace

// The devices page's renames and snoozes over HTTP to the stand-in: the requests, the caches patched
// after success, and, after a failure, the dialog's answer with the message and untouched caches, or a
// reload when the answer was lost.
class TestDeviceBlocEdits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void renameSendsTheDeviceAndNamesTheCachedRecord();
    void renameAfterAReloadNamesTheRecordCachedThen();
    void channelRenameNamesTheCachedChannel_data();
    void channelRenameNamesTheCachedChannel();
    void channelRenameAnsweredAfterAReloadKeepsTheReloadedRecord();
    void changeOverlappingAReloadIsDrawn_data();
    void changeOverlappingAReloadIsDrawn();
    void snoozeIsCachedWithTheServiceIdAndCancelledWithIt();
    void snoozeAnswerWithoutAnIdReloads_data();
    void snoozeAnswerWithoutAnIdReloads();
    void cancellationWithoutAnIdSendsNothing_data();
    void cancellationWithoutAnIdSendsNothing();
    void failedChangeAnswersTheDialogAndKeepsTheCaches_data();
    void failedChangeAnswersTheDialogAndKeepsTheCaches();
    void changeWithALostAnswerReloads_data();
    void changeWithALostAnswerReloads();

private:
    DeviceBloc& makeBloc();
    // What the dialog that posted a change hears, as "saved" or "failed <message>".
    SaveReply reply();
    // Posts one change to device 102 (or its channel 1021, its snooze 63), answered by the stand-in as given,
    // to the bloc made for the test (made here when there is none yet).
    void postChangeAnswered(const QString& change, const StandinAnswer& answer);
    // count is cumulative: it is compared against every "loaded" label recorded since init, so
    // waitForLoaded(2) means a second load has finished.
    void waitForLoaded(int count = 1);
    QList<StandinRequest> writes() const;

    // One server serves the whole run; init clears its routes and requests before each test.
    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    // Labels appended by the stateChanged connection made in makeBloc; cleared in init.
    QStringList _states;
    // Outcomes appended by the callbacks reply() hands out; cleared in init.
    QStringList _answers;
    // Owned here and closed in cleanup; postChangeAnswered reuses it when a test has already made
    // one.
    std::unique_ptr<DeviceBloc> _bloc;
};

void TestDeviceBlocEdits::initTestCase() {
    startStandinTest(_legacy, _server);
}

void TestDeviceBlocEdits::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    demo::installAll(_server);
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveAccountId(demo::accountId));
    bvxdata::clearAll();
    awaitTask(DeviceRepository().getDevicesByAccountId(true));
    // Fails the test early if priming produced no cache, which every test here relies on.
    QVERIFY(cachedDevice(101));
    _server.clearRequests();
    _states.clear();
    _answers.clear();
}

void TestDeviceBlocEdits::cleanup() {
    if (_bloc) {
        // Waits for any refresh to settle before closing, so the bloc is not closed mid-load and
        // no late state leaks into the next test.
        QVERIFY(QTest::qWaitFor(
            [this] { return !std::holds_alternative<DevicesPageRefreshingState>(_bloc->state()); }));
        _bloc->close();
        _bloc.reset();
    }
    // Resetting the client and the caches here leaves the next init to rebuild both from scratch.
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

DeviceBloc& TestDeviceBlocEdits::makeBloc() {
    // Each bloc gets fresh repositories; calling this again replaces any earlier bloc.
    _bloc = std::make_unique<DeviceBloc>(
        std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
        std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
    DeviceBloc* raw = _bloc.get();
    // Passing this as the context object ties the connection's lifetime to the test object; raw is
    // captured because the lambda reads the state at the moment of each signal.
    connect(raw, &BlocBase::stateChanged, this,
            [this, raw] { _states.append(std::visit(StateName{}, raw->state())); });
    return *_bloc;
}

SaveReply TestDeviceBlocEdits::reply() {
    // Each submitted event gets its own callback, and every call appends one entry to _answers, so
    // a dialog answered twice would show as two entries.
    return [this](const SaveOutcome& outcome) {
        _answers.append(outcome.saved ? QStringLiteral("saved")
                                      : QStringLiteral("failed ") + outcome.message);
    };
}

void TestDeviceBlocEdits::waitForLoaded(int count) {
    // Ten-second limit; on timeout the message lists every state seen so far, joined by " | ".
    QVERIFY2(QTest::qWaitFor([&] { return _states.count(QStringLiteral("loaded")) >= count; }, 10000),
             qPrintable(_states.join(QStringLiteral(" | "))));
}

// Every request but the reads.
QList<StandinRequest> TestDeviceBlocEdits::writes() const {
    QList<StandinRequest> found;
    for (const StandinRequest& request : _server.requests()) {
        if (request.method != "GET")
            found.append(request);
    }
    return found;
}

// The dialog's copy is sent with the nine keys; the cached record itself takes the name, and the
// service has it on the next read.
void TestDeviceBlocEdits::renameSendsTheDeviceAndNamesTheCachedRecord() {
    const std::shared_ptr<DeviceModel> cached = cachedDevice(101);
    // Edits a separate copy, so a name that later appears on the cached record can only have come
    // from the bloc patching it.
    auto copy = std::make_shared<DeviceModel>(*cached);
    copy->name = QStringLiteral("Lift \"A\"");
    makeBloc().add(SubmitEditedDeviceModelEvent{copy, reply()});
    waitForLoaded();
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes()[0].method, QByteArray("PUT"));
    QCOMPARE(writes()[0].path, QStringLiteral("devices/101"));
    // Exactly nine keys in this order, with the quotes inside the name escaped; the page's other
    // model fields are not sent.
    QCOMPARE(QString::fromUtf8(writes()[0].body),
             QStringLiteral(R"({"id":101,"name":"Lift \"A\"","serialNumber":"KV2-00417","latitude":41.2611,)"
                            R"("longitude":-95.9409,"timezone":-6,"timezoneId":"America/Chicago",)"
                            R"("samplePeriod":60,"locationId":1})"));
    // Same pointer: the record was patched in place, not swapped for a new one.
    QCOMPARE(cachedDevice(101), cached);
    QCOMPARE(cached->name, QStringLiteral("Lift \"A\""));

    awaitTask(DeviceRepository().getDevicesByAccountId(true));
    QCOMPARE(cachedDevice(101)->name, QStringLiteral("Lift \"A\""));
}

// A reload that lands between Save and the update's answer: the name goes on the record cached then.
void TestDeviceBlocEdits::renameAfterAReloadNamesTheRecordCachedThen() {
    const std::shared_ptr<DeviceModel> before = cachedDevice(102);
    auto copy = std::make_shared<DeviceModel>(*before);
    copy->name = QStringLiteral("Panel B");
    // The 400 holds the PUT's answer back so the reload below can land before it.
    _server.setAnswer("PUT", QStringLiteral("devices/102"), jsonAnswer(200, R"({"id":102})", 400));
    makeBloc().add(SubmitEditedDeviceModelEvent{copy, reply()});
    // Waits until the PUT has reached the server, so the reload starts strictly after Save.
    QTRY_COMPARE(_server.requests().size(), 1);
    awaitTask(DeviceRepository().getDevicesByAccountId(true));
    const std::shared_ptr<DeviceModel> reloaded = cachedDevice(102);
    // The reload swapped in a new record still carrying the old name; the rename must land on this
    // one.
    QVERIFY(reloaded != before);
    QCOMPARE(reloaded->name, QStringLiteral("North Pump Panel"));
    waitForLoaded();
    QCOMPARE(cachedDevice(102), reloaded);
    QCOMPARE(reloaded->name, QStringLiteral("Panel B"));
    // The record cached before the reload is left as it was.
    QCOMPARE(before->name, QStringLiteral("North Pump Panel"));
}

void TestDeviceBlocEdits::channelRenameNamesTheCachedChannel_data() {
    QTest::addColumn<qint64>("deviceId");
    QTest::addColumn<qint64>("channelId");
    QTest::addColumn<QString>("body");
    // "DAXO" names the channel by slot; "RTU" and the lower-case "kv" by database id.
    QTest::newRow("slot") << qint64(102) << qint64(1021)
                          << R"({"deviceId":102,"channelSlot":"1","channelDbId":0,"channelName":"Renamed"})";
    // Each row's device and channel come from the demo data and must exist in the cache; the body
    // is the request the bloc is expected to build for that channel.
    QTest::newRow("database id")
        << qint64(104) << qint64(4102)
        << R"({"deviceId":104,"channelSlot":"AI2","channelDbId":4102,"channelName":"Renamed"})";
    QTest::newRow("lower-case prefix")
        << qint64(105) << qint64(5101)
        << R"({"deviceId":105,"channelSlot":"1","channelDbId":5101,"channelName":"Renamed"})";
}

// The copy, with its alarm flag, takes the cached channel's place.
// Only the new name goes into the cached channel; the dialog's other fields stay out.
void TestDeviceBlocEdits::channelRenameNamesTheCachedChannel() {
    QFETCH(qint64, deviceId);
    QFETCH(qint64, channelId);
    QFETCH(QString, body);
    const std::shared_ptr<DeviceModel> device = cachedDevice(deviceId);
    const std::shared_ptr<ChannelModel> cached = channelOf(*device, channelId);
    QVERIFY(cached);
    // Starting with the alarm off lets the test see whether the copy's flag leaks into the cache.
    QVERIFY(!cached->alertsActive);
    auto copy = std::make_shared<ChannelModel>(*cached);
    copy->channelName = QStringLiteral("Renamed");
    copy->alertsActive = true;
    makeBloc().add(SubmitEditedChannelModelEvent{copy, reply()});
    waitForLoaded();
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes()[0].method, QByteArray("PUT"));
    QCOMPARE(writes()[0].path, QStringLiteral("mobile/channels"));
    QCOMPARE(QString::fromUtf8(writes()[0].body), body);
    // The channel object stays the same and only its name changes; the alarm flag set on the copy
    // is dropped.
    QCOMPARE(channelOf(*device, channelId), cached);
    QCOMPARE(cached->channelName, QStringLiteral("Renamed"));
    QVERIFY(!cached->alertsActive);

    awaitTask(DeviceRepository().getDevicesByAccountId(true));
    QCOMPARE(channelOf(*cachedDevice(deviceId), channelId)->channelName, QStringLiteral("Renamed"));
}

// A reload between Save and the answer: the reloaded channel keeps its fields and alarm mark, and takes
// only the name.
void TestDeviceBlocEdits::channelRenameAnsweredAfterAReloadKeepsTheReloadedRecord() {
    // Loads the page first, so the channels carry the alarm marks the later check relies on.
    DeviceBloc& bloc = makeBloc();
    bloc.add(DevicesPageDataRequestEvent{});
    waitForLoaded();
    const std::shared_ptr<DeviceModel> device = cachedDevice(101);
    QVERIFY(device && device->channels);
    // Device 101 in the demo data must have at least one alarmed channel, or the test stops at the
    // next check.
    const auto alarmed = std::find_if(device->channels->cbegin(), device->channels->cend(),
                                      [](const auto& channel) { return channel->alertsActive; });
    QVERIFY(alarmed != device->channels->cend());
    const qint64 channelId = *(*alarmed)->id;
    // The copy carries a stale unit and a cleared alarm so the test can see whether either
    // overwrites the reloaded record.
    auto copy = std::make_shared<ChannelModel>(**alarmed);
    copy->alertsActive = false;
    copy->units = QStringLiteral("stale");
    copy->channelName = QStringLiteral("Renamed");
    // The 600 delays the PUT's answer so the refresh below overlaps it.
    _server.setAnswer("PUT", QStringLiteral("mobile/channels"), jsonAnswer(200, "{}", 600));
    bloc.add(SubmitEditedChannelModelEvent{copy, reply()});
    QTRY_COMPARE(writes().size(), 1);
    bloc.add(DevicesPageDataRefreshEvent{});
    // Waits until the refresh has replaced device 101, then for the rename's answer.
    QTRY_VERIFY(cachedDevice(101) != device);
    QTRY_COMPARE(_answers, QStringList{"saved"});
    // A short pause lets any late patch or state change finish before the checks.
    QTest::qWait(50);
    const std::shared_ptr<ChannelModel> reloaded = channelOf(*cachedDevice(101), channelId);
    QVERIFY(reloaded != copy);
    QCOMPARE(reloaded->channelName, QStringLiteral("Renamed"));
    QVERIFY(reloaded->alertsActive);
    QVERIFY(reloaded->units != QStringLiteral("stale"));
    QCOMPARE(_states.last(), QStringLiteral("loaded"));
}

void TestDeviceBlocEdits::changeOverlappingAReloadIsDrawn_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("changeEndsLast");
    const QList<std::pair<QString, QByteArray>> changes = {
        {"rename", R"({"id":102})"}, {"channel", "{}"}, {"snooze", R"({"id":901})"}, {"cancel", "true"}};
    for (const auto& [change, body] : changes) {
        // Two rows per change: one where the change answers after the reload, one where it answers
        // first.
        QTest::newRow(qPrintable(change + " ends last")) << change << body << true;
        QTest::newRow(qPrintable(change + " ends first")) << change << body << false;
    }
}

// Whichever of the two ends last, its redraw still reaches the page, and the overlay stays up while the
// other runs.
void TestDeviceBlocEdits::changeOverlappingAReloadIsDrawn() {
    QFETCH(QString, change);
    QFETCH(QByteArray, body);
    QFETCH(bool, changeEndsLast);
    if (!changeEndsLast) {
        // Delays the alerts read so the refresh is still running when the change is posted and
        // answered at once.
        _server.setAnswer("GET", QStringLiteral("mobile/alerts/1"),
                          jsonAnswer(200, R"({"alertDefinitions":[],"alertContacts":[]})", 600));
        makeBloc().add(DevicesPageDataRefreshEvent{});
        // The first state ("refreshing") shows the refresh has started; clearing requests then
        // leaves only the change's traffic.
        QTRY_COMPARE(_states.size(), 1);
        _server.clearRequests();
        postChangeAnswered(change, jsonAnswer(200, body));
    } else {
        // Here the change is the slow one; the refresh starts only after its write has reached the
        // server.
        postChangeAnswered(change, jsonAnswer(200, body, 600));
        QTRY_COMPARE(writes().size(), 1);
        _bloc->add(DevicesPageDataRefreshEvent{});
    }
    waitForLoaded(2);
    // Each operation contributes its own refreshing/loaded pair, so neither redraw is swallowed by
    // the other.
    QCOMPARE(_states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
}

// The create answer's id goes on the cached snooze, and the cancellation names it.
void TestDeviceBlocEdits::snoozeIsCachedWithTheServiceIdAndCancelledWithIt() {
    const std::shared_ptr<DeviceModel> device = cachedDevice(104);
    // Device 104 must start without snoozes so the new one is the only entry.
    QVERIFY(!device->snoozes || device->snoozes->empty());
    const std::shared_ptr<DeviceSnoozesDTO> snooze = newSnooze(104);
    DeviceBloc& bloc = makeBloc();
    bloc.add(SubmitDeviceSnoozeEvent{snooze, device, reply()});
    waitForLoaded();
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes()[0].method, QByteArray("POST"));
    QCOMPARE(writes()[0].path, QStringLiteral("snooze-alerts/"));
    QCOMPARE(
        QString::fromUtf8(writes()[0].body),
        QStringLiteral(R"({"id":0,"deviceId":104,"userId":%1,"scheduledStart":"2026-03-04T05:06:07.089",)"
                       R"("durationInMinutes":60,"reason":"","repeat":"Never","repeatDays":"",)"
                       R"("status":"Snoozed"})")
            .arg(demo::operatorUserId));
    QCOMPARE(snoozeIds(*device).size(), 1);
    // The submitted snooze object itself is appended to the cached device, and it takes the id
    // from the create answer.
    QCOMPARE(device->snoozes->front(), snooze);
    const qint64 id = snooze->id.value_or(0);
    QVERIFY(id != 0);

    // Clearing here leaves only the cancellation's traffic.
    _server.clearRequests();
    bloc.add(CancelDeviceSnoozeEvent{snooze, device, reply()});
    waitForLoaded(2);
    QCOMPARE(_states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    QCOMPARE(_answers, (QStringList{"saved", "saved"}));
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes()[0].method, QByteArray("PUT"));
    // The cancel path carries the id the service assigned, with an empty body.
    QCOMPARE(writes()[0].path, QStringLiteral("snooze-alerts/cancel/%1").arg(id));
    QVERIFY(writes()[0].body.isEmpty());
    // The cancelled snooze is removed from the cached device and is also absent after a fresh
    // read.
    QCOMPARE(snoozeIds(*device), QStringList());
    awaitTask(DeviceRepository().getDevicesByAccountId(true));
    QCOMPARE(snoozeIds(*cachedDevice(104)), QStringList());
}

void TestDeviceBlocEdits::snoozeAnswerWithoutAnIdReloads_data() {
    QTest::addColumn<QByteArray>("answer");
    // None of these rows gives a usable integer id: a missing key, zero, a string, an empty body,
    // and a bare 0.
    QTest::newRow("object without id") << QByteArray(R"({"deviceId":104})");
    QTest::newRow("id 0") << QByteArray(R"({"id":0})");
    QTest::newRow("id as text") << QByteArray(R"({"id":"71"})");
    QTest::newRow("no JSON") << QByteArray();
    QTest::newRow("integer 0") << QByteArray("0");
}

// Nothing is cached under a made-up id; the device's snoozes come from the service again.
void TestDeviceBlocEdits::snoozeAnswerWithoutAnIdReloads() {
    QFETCH(QByteArray, answer);
    _server.setAnswer("POST", QStringLiteral("snooze-alerts/"), jsonAnswer(200, answer));
    const std::shared_ptr<DeviceModel> device = cachedDevice(104);
    makeBloc().add(SubmitDeviceSnoozeEvent{newSnooze(104), device, reply()});
    // Two loads: the submit's own, plus the reload that replaces the missing id.
    waitForLoaded(2);
    QCOMPARE(_states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    // The service took the snooze: the dialog closes.
    QCOMPARE(_answers, QStringList{"saved"});
    // The cached device was not given the snooze under any invented id.
    QCOMPARE(snoozeIds(*device), QStringList());
    QTRY_VERIFY(
        std::any_of(_server.requests().cbegin(), _server.requests().cend(),
                    [](const StandinRequest& request) { return request.path == "mobile/devices/1"; }));
}

void TestDeviceBlocEdits::cancellationWithoutAnIdSendsNothing_data() {
    // The column is an optional, so a row can leave the id out entirely.
    QTest::addColumn<std::optional<qint64>>("id");
    QTest::newRow("absent") << std::optional<qint64>();
    QTest::newRow("0") << std::optional<qint64>(0);
}

void TestDeviceBlocEdits::cancellationWithoutAnIdSendsNothing() {
    QFETCH(std::optional<qint64>, id);
    const std::shared_ptr<DeviceModel> device = cachedDevice(101);
    const QStringList before = snoozeIds(*device);
    // Copies the first snooze of device 101 so the cached one keeps its real id; the demo data
    // must give device 101 at least one snooze.
    auto snooze = std::make_shared<DeviceSnoozesDTO>(*device->snoozes->front());
    snooze->id = id;
    makeBloc().add(CancelDeviceSnoozeEvent{snooze, device, reply()});
    waitForLoaded();
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
    // Not even a read goes out, yet the dialog is told "saved" and the cached snoozes are
    // unchanged.
    QVERIFY(_server.requests().isEmpty());
    QCOMPARE(snoozeIds(*device), before);
}

void TestDeviceBlocEdits::postChangeAnswered(const QString& change, const StandinAnswer& answer) {
    const std::shared_ptr<DeviceModel> device = cachedDevice(102);
    // Reuses a bloc the test already made, so the change and an earlier refresh run on the same
    // bloc.
    DeviceBloc& bloc = _bloc ? *_bloc : makeBloc();
    if (change == "rename") {
        _server.setAnswer("PUT", QStringLiteral("devices/102"), answer);
        auto copy = std::make_shared<DeviceModel>(*device);
        copy->name = QStringLiteral("Never");
        bloc.add(SubmitEditedDeviceModelEvent{copy, reply()});
    } else if (change == "channel") {
        _server.setAnswer("PUT", QStringLiteral("mobile/channels"), answer);
        auto copy = std::make_shared<ChannelModel>(*channelOf(*device, 1021));
        copy->channelName = QStringLiteral("Never");
        bloc.add(SubmitEditedChannelModelEvent{copy, reply()});
    } else if (change == "snooze") {
        _server.setAnswer("POST", QStringLiteral("snooze-alerts/"), answer);
        bloc.add(SubmitDeviceSnoozeEvent{newSnooze(102), device, reply()});
    } else {
        // The cancellation targets device 102's first snooze, whose id is 63 in the demo data.
        _server.setAnswer("PUT", QStringLiteral("snooze-alerts/cancel/63"), answer);
        bloc.add(CancelDeviceSnoozeEvent{device->snoozes->front(), device, reply()});
    }
}

void TestDeviceBlocEdits::failedChangeAnswersTheDialogAndKeepsTheCaches_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<StandinAnswer>("failure");
    QTest::addColumn<QString>("message");
    // word is the operation name that appears in the message for an unexpected status code.
    const struct {
        const char* change;
        const char* word;
    } changes[] = {{"rename", "Update DeviceModel"},
                   {"channel", "Update ChannelModel"},
                   {"snooze", "Add SnoozeAlertDTO"},
                   {"cancel", "Cancel Snooze"}};
    for (const auto& entry : changes) {
        const QString change = QLatin1String(entry.change);
        // 201 counts as a failure here: the expected message names the operation and the code.
        QTest::addRow("%s 201", entry.change)
            << change << jsonAnswer(201, "{}")
            << QString::fromLatin1(entry.word) + QStringLiteral(" failed with HTTP code 201");
        // A 500 gives the client's generic bad-response message, with the body appended after
        // "Error: ".
        QTest::addRow("%s 500", entry.change)
            << change << answer(500, "down")
            << QStringLiteral("HTTP request failed [bad response]\nError: down");
    }
}

// The dialog hears the ApiResult's message; the page shows no failure of its own and reads nothing again;
// the caches stay as they were, the device's name included.
void TestDeviceBlocEdits::failedChangeAnswersTheDialogAndKeepsTheCaches() {
    QFETCH(QString, change);
    QFETCH(StandinAnswer, failure);
    QFETCH(QString, message);
    const std::shared_ptr<DeviceModel> device = cachedDevice(102);
    const std::shared_ptr<ChannelModel> channel = channelOf(*device, 1021);
    const std::optional<QString> channelName = channel->channelName;
    postChangeAnswered(change, failure);
    waitForLoaded();
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    // The failed state's message goes to the dialog; the page itself ends in "loaded", not
    // "failed".
    QCOMPARE(_answers, QStringList{"failed " + message});
    QCOMPARE(writes().size(), 1);
    // One request in total: the write, with no reload read after it.
    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(cachedDevice(102), device);
    QCOMPARE(device->name, QStringLiteral("North Pump Panel"));
    QCOMPARE(channelOf(*device, 1021), channel);
    QCOMPARE(channel->channelName, channelName);
    QCOMPARE(snoozeIds(*device), QStringList{"63"});
}

void TestDeviceBlocEdits::changeWithALostAnswerReloads_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"rename", "channel", "snooze", "cancel"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// The change may have been made: the dialog hears the failure and the page reads the records once again,
// so that it shows what the service holds. A POST is sent once.
void TestDeviceBlocEdits::changeWithALostAnswerReloads() {
    QFETCH(QString, change);
    postChangeAnswered(change, dropped());
    waitForLoaded(2);
    QCOMPARE(_states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    // The bloc is expected to follow the failure with one full reload, which is the second
    // refreshing/loaded pair.
    QCOMPARE(_answers, QStringList{"failed HTTP request failed [connection error]"});
    QStringList sent;
    for (const StandinRequest& request : _server.requests())
        sent.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    // Only the snooze's POST is checked for an exact count of one.
    if (change == "snooze")
        QCOMPARE(sent.count(QStringLiteral("POST snooze-alerts/")), 1);
    // A PUT may be sent again by the network layer over a new connection.
    QCOMPARE(QSet<QString>(sent.cbegin(), sent.cend()).size(), 4);
    // Each of the reload's three reads is sent exactly once.
    for (const QString& read : {"GET mobile/devices/1", "GET locations/account/1", "GET mobile/alerts/1"})
        QCOMPARE(sent.count(read), 1);
}

// Runs the test without a GUI application.
QTEST_GUILESS_MAIN(TestDeviceBlocEdits)
#include "test_device_bloc_edits.moc"
