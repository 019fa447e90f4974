#include "bvxdata/bvxdata.h"
#include "core/errors/exceptions.h"
#include "data/api/answer_reading.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/device_model.h"
#include "data/models/flow_meter_data_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/await_task.h"
#include "support/fixtures.h"
#include "support/keychain_entry.h"
#include "support/standin_answers.h"

// Needed so StandinAnswer can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(StandinAnswer)

namespace {

using json = nlohmann::ordered_json;

// An answer that closes the connection instead of replying; every other field keeps its default.
StandinAnswer dropped() {
    StandinAnswer result;
    result.dropConnection = true;
    return result;
}

// Runs the task to completion and reports how it failed. BrenvoxException is tried first and gets
// "plain: ", then TextFormException gets "as is: ", so a row can tell a failure the repository
// wrapped from one it let through. A task that finishes returns "<no failure>", and any other
// exception type escapes to the test.
template <class T> QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const BrenvoxException& error) {
        return QStringLiteral("plain: ") + error.textForm();
    } catch (const TextFormException& error) {
        return QStringLiteral("as is: ") + error.textForm();
    }
    return QStringLiteral("<no failure>");
}

// A device with the given id and an empty but non-null channel list; an empty part number leaves
// partNumber unset.
std::shared_ptr<DeviceModel> device(qint64 id, QString partNumber = {}) {
    auto model = std::make_shared<DeviceModel>();
    model->id = id;
    if (!partNumber.isEmpty())
        model->partNumber = std::move(partNumber);
    model->channels.emplace();
    return model;
}

// One ValueModel per text, in the given order, with only valueAsString set.
bvxdata::SharedList<ValueModel> valuesOf(std::initializer_list<const char*> texts) {
    auto values = bvxdata::makeList<ValueModel>();
    for (const char* text : texts) {
        auto value = std::make_shared<ValueModel>();
        value->valueAsString = QString::fromUtf8(text);
        values->push_back(value);
    }
    return values;
}

// "101:[9.4,58.1] 103:none": each cached device with its values.
QString cachedValues() {
    QStringList parts;
    for (const auto& cached : *bvxdata::bvxDevices) {
        QString values = QStringLiteral("none");
        // A null values pointer prints "none", which keeps it apart from an empty list "[]"; a
        // value without text prints "?".
        if (cached->values) {
            QStringList texts;
            for (const auto& value : *cached->values)
                texts << value->valueAsString.value_or(QStringLiteral("?"));
            values = QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        parts << QStringLiteral("%1:%2").arg(*cached->id).arg(values);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// QTest wraps each test slot in init and cleanup, and each _data slot supplies the rows for the
// slot of the same name.
class TestDeviceRepository : public QObject {
    Q_OBJECT

private slots:
    // Redirects writable standard locations to test directories, so stored data does not land in
    // the user's real locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void devicesReadFillsTheCache();
    void cachedReadsAnswerFromTheCache();
    void forcedReadCarriesValuesListsOver();
    void reloadKeepsUnchangedChannelsWithoutMarks();
    void devicesReadFailures_data();
    void devicesReadFailures();
    void valuesMerge_data();
    void valuesMerge();
    void valuesLoadWithBadAccountIdSendsNothing_data();
    void valuesLoadWithBadAccountIdSendsNothing();
    void flowMeterOutcomes_data();
    void flowMeterOutcomes();
    void flowMeterReadWithBadStoredAccountId();
    void channelUpdateBody_data();
    void channelUpdateBody();
    void deviceUpdateRequestAndResults();
    void demoDataReadsAndChanges();

private:
    // Made anew in init and dropped in cleanup, so scripted answers and recorded requests never
    // carry over from one test to the next.
    std::unique_ptr<StandinServer> _standin;
};

void TestDeviceRepository::init() {
    // The caches are globals, so a list from an earlier test would otherwise be read as cached.
    bvxdata::clearAll();
    _standin = std::make_unique<StandinServer>();
    // A zero result fails the test before the client is pointed anywhere.
    QVERIFY(_standin->listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(_standin->apiBaseUrl());
    awaitTask(SecureStorageService::instance().saveToken(QStringLiteral("session-token")));
    // Account id 1 is what produces paths such as "mobile/devices/1".
    awaitTask(SecureStorageService::instance().saveAccountId(1));
}

void TestDeviceRepository::cleanup() {
    // Some tests lower the threshold to 0, and leaving it there would change how later tests read
    // their answers.
    AnswerReading::setPoolThreshold(AnswerReading::defaultPoolThreshold);
    BrenvoxApiClient::resetForTests();
    _standin.reset();
    // Also removes raw keychain entries that tests write directly.
    awaitTask(SecureStorageService::instance().deleteAll());
    bvxdata::clearAll();
}

// A forced read parses the fixture and installs the returned list itself as the global cache,
// which is why the pointers compare equal.
void TestDeviceRepository::devicesReadFillsTheCache() {
    _standin->setAnswer("GET", "mobile/devices/1", answer(200, fixture("devices", "devices.json")));
    DeviceRepository repository;

    const auto devices = awaitTask(repository.getDevicesByAccountId(true));

    QCOMPARE(devices, bvxdata::bvxDevices);
    QCOMPARE(devices->size(), size_t(3));
    QCOMPARE(devices->at(0)->channels->size(), size_t(3));
    // Snooze times come back in UTC.
    QCOMPARE(devices->at(0)->snoozes->at(0)->scheduledStart.timeSpec(), Qt::UTC);
    // A device without channel or snooze list gets empty lists.
    QVERIFY(devices->at(2)->channels && devices->at(2)->channels->empty());
    QVERIFY(devices->at(2)->snoozes && devices->at(2)->snoozes->empty());
    // The whole list takes one GET.
    QCOMPARE(_standin->requests().size(), 1);
    QCOMPARE(_standin->requests().first().method, QByteArray("GET"));
}

void TestDeviceRepository::cachedReadsAnswerFromTheCache() {
    _standin->setAnswer("GET", "mobile/devices/1", answer(200, fixture("devices", "devices.json")));
    _standin->setAnswer("GET", "flowmeter/account/1", answer(200, fixture("devices", "flow_meters.json")));
    DeviceRepository repository;

    // An empty cache is read even when no refresh is asked for.
    const auto devices = awaitTask(repository.getDevicesByAccountId(false));
    const auto meters = awaitTask(repository.getFlowMeters(false));
    // Both caches were empty, so both unforced reads went to the server.
    QCOMPARE(_standin->requests().size(), 2);
    QCOMPARE(meters->size(), size_t(2));
    QCOMPARE(meters, bvxdata::bvxFlowMeters);

    // Another instance shares the caches and gets the very list objects.
    DeviceRepository other;
    // A second instance hands back the same list pointers without sending anything.
    QCOMPARE(awaitTask(other.getDevicesByAccountId(false)), devices);
    QCOMPARE(awaitTask(other.getFlowMeters(false)), meters);
    QCOMPARE(_standin->requests().size(), 2);

    // Forced reads replace the cached lists with new objects and send one request each, which
    // brings the count from 2 to 4.
    QVERIFY(awaitTask(other.getDevicesByAccountId(true)) != devices);
    QVERIFY(awaitTask(other.getFlowMeters(true)) != meters);
    QCOMPARE(_standin->requests().size(), 4);
}

// The cached device 101 holds a values list, and the fixture's first device receives it.
void TestDeviceRepository::forcedReadCarriesValuesListsOver() {
    const auto cached = device(101, QStringLiteral("KV-200"));
    cached->values = valuesOf({"9.4"});
    cached->alertsActive = true;
    bvxdata::bvxDevices->push_back(cached);
    _standin->setAnswer("GET", "mobile/devices/1", answer(200, fixture("devices", "devices.json")));

    const auto devices = awaitTask(DeviceRepository().getDevicesByAccountId(true));

    // The same list object is handed on, not a copy of it, because QCOMPARE on shared pointers
    // compares the pointers.
    QCOMPARE(devices->at(0)->values, cached->values);
    // The device object itself is new.
    QVERIFY(devices->at(0) != cached);
    // Nothing else is carried over; a device new in the answer has no values until the next load.
    QVERIFY(!devices->at(0)->alertsActive);
    QVERIFY(!devices->at(0)->alertDefinitions);
    QVERIFY(!devices->at(1)->values);
}

// A reload read element by element holds the channels that did not change once, as the cache had them,
// but never with the alert marks the cache's copies carry; a changed channel is read anew.
void TestDeviceRepository::reloadKeepsUnchangedChannelsWithoutMarks() {
    // Threshold 0 makes every answer take the element-by-element path that the comment above
    // describes.
    AnswerReading::setPoolThreshold(0);
    const QByteArray text = fixture("devices", "devices.json");
    _standin->setAnswer("GET", "mobile/devices/1", answer(200, text));
    DeviceRepository repository;
    const auto first = awaitTask(repository.getDevicesByAccountId(true));
    // Copies the pointers, so the old channel objects can still be compared after the cache is
    // replaced.
    const std::vector<std::shared_ptr<ChannelModel>> before = *first->at(0)->channels;
    QCOMPARE(before.size(), size_t(3));
    // Marks the cached copy to show that the mark is not carried into the reload.
    before[0]->alertsActive = true;

    nlohmann::ordered_json changed = nlohmann::ordered_json::parse(text.toStdString());
    // Only the second channel of the first device changes.
    changed[0]["channels"][1]["channelName"] = "Renamed";
    _standin->setAnswer("GET", "mobile/devices/1", answer(200, QByteArray::fromStdString(changed.dump())));
    const auto second = awaitTask(repository.getDevicesByAccountId(true));

    const std::vector<std::shared_ptr<ChannelModel>>& after = *second->at(0)->channels;
    QCOMPARE(after.size(), size_t(3));
    QVERIFY(second->at(0) != first->at(0));
    // An unchanged channel without a mark is reused as the very same object.
    QCOMPARE(after[2], before[2]);
    // The first channel reads alike but is a new object, because the cached one carries a mark.
    QVERIFY(after[0] != before[0]);
    QVERIFY(after[0]->readsAlike(*before[0]));
    QVERIFY(!after[0]->alertsActive);
    QVERIFY(before[0]->alertsActive);
    QVERIFY(after[1] != before[1]);
    QCOMPARE(after[1]->channelName, QStringLiteral("Renamed"));
    // The rename never touches the old object.
    QCOMPARE(before[1]->channelName, QStringLiteral("Discharge Pressure"));
}

void TestDeviceRepository::devicesReadFailures_data() {
    QTest::addColumn<QString>("storedAccountId");
    QTest::addColumn<StandinAnswer>("serviceAnswer");
    QTest::addColumn<QString>("failure");
    // requests is the number of requests that reach the server, so 0 means the failure came before
    // anything was sent.
    QTest::addColumn<int>("requests");
    // The body of a failed answer is appended after a newline.
    QTest::newRow("500") << "1" << answer(500, R"({"error":"boom"})")
                         << "plain: Exception: Unkown error: HTTP request failed [bad response]\n"
                            "Error: {\"error\":\"boom\"}"
                         << 1;
    // A 2xx code other than 200 still fails the device read.
    QTest::newRow("204")
        << "1" << answer(204)
        << "plain: Exception: Unkown error: HttpException: Get devices by account failed with "
           "HTTP code 204"
        << 1;
    QTest::newRow("a channel of the wrong type")
        << "1" << answer(200, R"([{"id": 1, "channels": [{"rangeMin": "low"}]}])")
        << "plain: Exception: Unkown error: FormatException: Field \"rangeMin\": expected a decimal number, "
           "found the text \"low\""
        << 1;
    QTest::newRow("an answer that is no list")
        << "1" << answer(200, R"({"id": 1})")
        << "plain: Exception: Unkown error: FormatException: the answer: "
           "expected a list, found an object"
        << 1;
    // Written raw into the keychain; it fails the read before any request is sent, so the path
    // never holds this text.
    QTest::newRow("stored account id that is no integer")
        << "1/../../users" << answer(200, "[]")
        << "plain: Exception: Unkown error: FormatException: The stored account id is not a decimal integer"
        << 0;
}

void TestDeviceRepository::devicesReadFailures() {
    QFETCH(QString, storedAccountId);
    QFETCH(StandinAnswer, serviceAnswer);
    QFETCH(QString, failure);
    QFETCH(int, requests);
    // Overwrites the account id saved in init with this row's raw text.
    awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::accountIdKey), storedAccountId));
    _standin->setAnswer("GET", "mobile/devices/1", serviceAnswer);
    // Holds the cache pointer with one device in it: after every failure the global must still be
    // this same list, still of size 1.
    const auto cache = bvxdata::bvxDevices;
    cache->push_back(device(5));

    QCOMPARE(failureOf(DeviceRepository().getDevicesByAccountId(true)), failure);
    QCOMPARE(bvxdata::bvxDevices, cache);
    QCOMPARE(cache->size(), size_t(1));
    QCOMPARE(_standin->requests().size(), requests);
}

// After a load that parses, a device missing from the answer keeps its list if it has one and
// otherwise gets an empty list. For example, row 269 gives 101 [1], leaves 103 with [old] and
// gives 5 [] in place of none. Any failure leaves all three exactly as they were, nulls included.
void TestDeviceRepository::valuesMerge_data() {
    QTest::addColumn<StandinAnswer>("serviceAnswer");
    QTest::addColumn<QString>("expected");
    // Cached before the load: 101 without values, 103 with [old], 5 without values.
    const QString unchanged = QStringLiteral("101:none 103:[old] 5:none");
    QTest::newRow("fixture") << answer(200, fixture("devices", "values.json"))
                             << "101:[9.4,58.1] 103:[] 5:[]";
    QTest::newRow("device missing from the answer keeps its list")
        << answer(200, R"([{"deviceId": 101, "values": [{"valueAsString": "1"}]}])")
        << "101:[1] 103:[old] 5:[]";
    // Device 5 appears twice and the later entry wins, while 101, missing and without values, gets
    // [].
    QTest::newRow("a later entry for the device replaces the earlier")
        << answer(200, R"([{"deviceId": 5, "values": [{"valueAsString": "a"}]},
                           {"deviceId": 5, "values": [{"valueAsString": "b"}, {"valueAsString": "c"}]}])")
        << "101:[] 103:[old] 5:[b,c]";
    QTest::newRow("values missing") << answer(200, R"([{"deviceId": 103}])") << "101:[] 103:[] 5:[]";
    QTest::newRow("500") << answer(500, "[]") << unchanged;
    QTest::newRow("204") << answer(204) << unchanged;
    QTest::newRow("dropped connection") << dropped() << unchanged;
    // One bad entry rejects the whole answer, not only that entry.
    QTest::newRow("an entry without device id fails the whole answer")
        << answer(200, R"([{"deviceId": 101, "values": []}, {"values": []}])") << unchanged;
    QTest::newRow("a value of the wrong type fails the whole answer")
        << answer(200, R"([{"deviceId": 101, "values": []}, {"deviceId": 5, "values": [{"units": 3}]}])")
        << unchanged;
    QTest::newRow("a value that is no object")
        << answer(200, R"([{"deviceId": 101, "values": [7]}])") << unchanged;
    QTest::newRow("an answer that is no JSON") << answer(200, "values") << unchanged;
}

void TestDeviceRepository::valuesMerge() {
    QFETCH(StandinAnswer, serviceAnswer);
    QFETCH(QString, expected);
    bvxdata::bvxDevices->push_back(device(101));
    bvxdata::bvxDevices->push_back(device(103));
    bvxdata::bvxDevices->push_back(device(5));
    const auto oldValues = valuesOf({"old"});
    bvxdata::bvxDevices->at(1)->values = oldValues;
    _standin->setAnswer("GET", "mobile/devices/1/values", serviceAnswer);

    // Failing rows reach the checks too, so this load does not throw on these failures; it only
    // leaves the cache as it was.
    awaitTask(DeviceRepository().getAllDeviceValuesBatch(QStringLiteral("1")));

    QCOMPARE(cachedValues(), expected);
    // When 103 keeps its list, checks that it is the same object and not just the same text.
    if (expected.contains(QLatin1String("103:[old]")))
        QCOMPARE(bvxdata::bvxDevices->at(1)->values, oldValues);
    // Every row, failing ones included, sends at least one request.
    QVERIFY(!_standin->requests().isEmpty());
}

// Account ids that are not a bare decimal integer: empty, holding a path or a query, or with
// leading blank space.
void TestDeviceRepository::valuesLoadWithBadAccountIdSendsNothing_data() {
    QTest::addColumn<QString>("accountId");
    QTest::newRow("empty") << "";
    QTest::newRow("path") << "1/../../users";
    QTest::newRow("query") << "1?all=true";
    QTest::newRow("blank") << " 1";
}

// The id is rejected before any request is sent, and device 101 stays at none rather than getting
// [].
void TestDeviceRepository::valuesLoadWithBadAccountIdSendsNothing() {
    QFETCH(QString, accountId);
    bvxdata::bvxDevices->push_back(device(101));

    awaitTask(DeviceRepository().getAllDeviceValuesBatch(accountId));

    QVERIFY(_standin->requests().isEmpty());
    QCOMPARE(cachedValues(), QStringLiteral("101:none"));
}

// outcome is either "N meters" for a read that succeeds or the failure text failureOf gives. A 404
// and a 2xx without a body both read as no meters, HTTP failures are wrapped with "Get FlowMeters
// failed", and a record that fails to parse passes through as it is.
void TestDeviceRepository::flowMeterOutcomes_data() {
    QTest::addColumn<StandinAnswer>("serviceAnswer");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("200") << answer(200, fixture("devices", "flow_meters.json")) << "2 meters";
    QTest::newRow("404 is an account without meters") << answer(404, R"({"error":"none"})") << "0 meters";
    QTest::newRow("another 2xx") << answer(204) << "0 meters";
    QTest::newRow("500") << answer(500, "down")
                         << "plain: Exception: Get FlowMeters failed: HTTP request failed [bad response]\n"
                            "Error: down";
    QTest::newRow("dropped connection")
        << dropped() << "plain: Exception: Get FlowMeters failed: HTTP request failed [connection error]";
    QTest::newRow("a record that fails passes unchanged")
        << answer(200, R"([{"id": 1, "flowToday": "12"}])")
        << "as is: FormatException: Field \"flowToday\": expected a number, found a text";
}

void TestDeviceRepository::flowMeterOutcomes() {
    QFETCH(StandinAnswer, serviceAnswer);
    QFETCH(QString, outcome);
    _standin->setAnswer("GET", "flowmeter/account/1", serviceAnswer);
    const auto before = bvxdata::bvxFlowMeters;
    DeviceRepository repository;

    // The outcome text decides which branch applies.
    if (outcome.endsWith(QLatin1String("meters"))) {
        const auto meters = awaitTask(repository.getFlowMeters(true));
        QCOMPARE(QStringLiteral("%1 meters").arg(meters->size()), outcome);
        QCOMPARE(bvxdata::bvxFlowMeters, meters);
        // A successful read installs a new list, even one that is empty.
        QVERIFY(meters != before);
    } else {
        QCOMPARE(failureOf(repository.getFlowMeters(true)), outcome);
        // A failed read keeps the old cache pointer.
        QCOMPARE(bvxdata::bvxFlowMeters, before);
    }
}

// An empty stored id and a missing one fail with different messages, and neither sends a request.
void TestDeviceRepository::flowMeterReadWithBadStoredAccountId() {
    awaitTask(
        writeKeychainEntry(QString::fromLatin1(SecureStorageService::accountIdKey), QStringLiteral("")));
    QCOMPARE(
        failureOf(DeviceRepository().getFlowMeters(true)),
        QStringLiteral("plain: Exception: Get FlowMeters failed: FormatException: The stored account id is "
                       "not a decimal integer"));
    awaitTask(SecureStorageService::instance().deleteAll());
    QCOMPARE(
        failureOf(DeviceRepository().getFlowMeters(true)),
        QStringLiteral("plain: Exception: Get FlowMeters failed: FormatException: No stored account id is "
                       "stored"));
    QVERIFY(_standin->requests().isEmpty());

    // A missing client is no HTTP-client failure: it arrives as it is.
    awaitTask(SecureStorageService::instance().saveAccountId(1));
    // With an account id present but no client, the state error arrives unwrapped as "as is".
    BrenvoxApiClient::resetForTests();
    QCOMPARE(failureOf(DeviceRepository().getFlowMeters(true)),
             QStringLiteral(
                 "as is: Bad state: BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() "
                 "first."));
}

void TestDeviceRepository::channelUpdateBody_data() {
    QTest::addColumn<QString>("cachedPartNumber"); // "" caches no device
    QTest::addColumn<QString>("body");
    // With DAXO-8 or QM-4 cached as device 102, the body sends channelDbId 0. RTU-500, a
    // lower-case daxo-8, or no cached 102 sends the channel's own id 812. channelSlot is the
    // channelId "3" in every row.
    QTest::newRow("slot addressed")
        << "DAXO-8"
        << R"({"deviceId":102,"channelSlot":"3","channelDbId":0,"channelName":"Pump 1 Speed"})";
    QTest::newRow("QM is slot addressed here")
        << "QM-4"
        << R"({"deviceId":102,"channelSlot":"3","channelDbId":0,"channelName":"Pump 1 Speed"})";
    QTest::newRow("other part number")
        << "RTU-500"
        << R"({"deviceId":102,"channelSlot":"3","channelDbId":812,"channelName":"Pump 1 Speed"})";
    QTest::newRow("lower-case prefix")
        << "daxo-8"
        << R"({"deviceId":102,"channelSlot":"3","channelDbId":812,"channelName":"Pump 1 Speed"})";
    QTest::newRow("device not cached")
        << ""
        << R"({"deviceId":102,"channelSlot":"3","channelDbId":812,"channelName":"Pump 1 Speed"})";
}

void TestDeviceRepository::channelUpdateBody() {
    QFETCH(QString, cachedPartNumber);
    QFETCH(QString, body);
    // Device 101 is cached in every row, so the lookup has to find 102 by id rather than take the
    // first device.
    bvxdata::bvxDevices->push_back(device(101, QStringLiteral("KV-200")));
    if (!cachedPartNumber.isEmpty())
        bvxdata::bvxDevices->push_back(device(102, cachedPartNumber));
    _standin->setAnswer("PUT", "mobile/channels", answer(200, R"({"id":812})"));
    ChannelModel channel;
    channel.id = 812;
    channel.channelId = QStringLiteral("3");
    channel.channelName = QStringLiteral("Pump 1 Speed");
    // This id decides whose part number chooses the channelDbId.
    channel.deviceId = 102;

    const ApiResult result = awaitTask(DeviceRepository().updateChannelModel(channel));

    QVERIFY(result.success);
    QCOMPARE(result.response.message, QString());
    // The result carries the server's JSON text unchanged.
    QCOMPARE(result.response.json()->text(), QStringLiteral(R"({"id":812})"));
    QCOMPARE(_standin->requests().size(), 1);
    QCOMPARE(_standin->requests().first().method, QByteArray("PUT"));
    QCOMPARE(QString::fromUtf8(_standin->requests().first().body), body);
}

void TestDeviceRepository::deviceUpdateRequestAndResults() {
    _standin->setAnswer("PUT", "devices/12", answer(200, "true"));
    EditDeviceViewModel model;
    model.id = 12;
    model.name = QStringLiteral("North Lift");
    DeviceRepository repository;

    const ApiResult result = awaitTask(repository.updateDeviceModel(model));
    QVERIFY(result.success);
    QCOMPARE(_standin->requests().first().path, QStringLiteral("devices/12"));
    // The body is exactly the model's own JSON dump.
    QCOMPARE(QString::fromUtf8(_standin->requests().first().body),
             QString::fromStdString(model.toJson().dump()));

    // A 201 counts as a failure, and the message names the code.
    _standin->setAnswer("PUT", "devices/12", answer(201, "true"));
    const ApiResult created = awaitTask(repository.updateDeviceModel(model));
    QVERIFY(!created.success);
    QCOMPARE(created.response.message, QStringLiteral("Update DeviceModel failed with HTTP code 201"));

    // Without an id there is no path: nothing is sent.
    model.id.reset();
    const ApiResult withoutId = awaitTask(repository.updateDeviceModel(model));
    QVERIFY(!withoutId.success);
    QCOMPARE(withoutId.response.message, QStringLiteral("FormatException: The device has no id"));
    // The call without an id added no request, so the count stays at 2.
    QCOMPARE(_standin->requests().size(), 2);
}

void TestDeviceRepository::demoDataReadsAndChanges() {
    demo::installDevices(*_standin);
    DeviceRepository devices;
    AlertRepository alerts;

    const auto list = awaitTask(devices.getDevicesByAccountId(true));
    QCOMPARE(list->size(), size_t(8));
    QStringList partNumbers;
    for (const auto& each : *list)
        partNumbers << each->partNumber.value_or(QString());
    QCOMPARE(partNumbers,
             QStringList({"KV-200", "DAXO-8", "QM-4", "RTU-500", "kv-100", "KV-50", "RTU-500", "DAXO-2"}));
    QCOMPARE(awaitTask(LocationRepository().getLocationsByAccountId(true))->size(), size_t(2));
    QCOMPARE(awaitTask(devices.getFlowMeters(true))->size(), size_t(3));

    awaitTask(devices.getAllDeviceValuesBatch(QStringLiteral("1")));
    // The first device gets one value per channel.
    QCOMPARE(list->at(0)->values->size(), list->at(0)->channels->size());
    const QString firstRead = cachedValues();
    awaitTask(devices.getAllDeviceValuesBatch(QStringLiteral("1")));
    // A second values read differs from the first, so the demo values change from one read to the
    // next.
    QVERIFY(cachedValues() != firstRead);

    const auto definitions = awaitTask(alerts.getAlertDefinitionsWithMetadata(true));
    int active = 0;
    for (const auto& record : *definitions)
        active += record->alertDefinition->alertsActive ? 1 : 0;
    // Some definitions are active and some are not.
    QVERIFY(active > 0 && active < int(definitions->size()));
    QVERIFY(!bvxdata::bvxAlertContacts->empty());

    // Writes change what the next read gives.
    ChannelModel renamed = *list->at(0)->channels->at(0);
    renamed.channelName = QStringLiteral("Wet Well");
    QVERIFY(awaitTask(devices.updateChannelModel(renamed)).success);
    // A forced read after the write returns the new name.
    QCOMPARE(awaitTask(devices.getDevicesByAccountId(true))->at(0)->channels->at(0)->channelName,
             QStringLiteral("Wet Well"));
    AlertContactModel contact;
    contact.name = QStringLiteral("New Contact");
    const ApiResult added = awaitTask(alerts.addAlertContact(contact));
    QVERIFY(added.success);
    // Adding a contact answers with an integer.
    QVERIFY(added.response.json()->root().is_int64());
    awaitTask(alerts.getAlertDefinitionsWithMetadata(true));
    // After the definitions reload, the new contact is the last one in the cache.
    QCOMPARE(bvxdata::bvxAlertContacts->back()->name, QStringLiteral("New Contact"));
}

QTEST_GUILESS_MAIN(TestDeviceRepository)
#include "test_device_repository.moc"
