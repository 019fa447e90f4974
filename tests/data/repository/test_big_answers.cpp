/*
 * Checks that the large demo account's answers give the same records whether they are read on the
 * user-interface thread or on the thread pool, chosen through AnswerReading's pool threshold. It
 * also checks that a failed reload leaves the global caches, and everything in them, as they were,
 * with the same failure text either way. Records are compared member by member through std::tie
 * tuples, which avoids building text. A deep copy of the caches shows any change made in place.
 * Each test runs once with the threshold at neverOnPool and once at 0, resetting the server and
 * caches between runs.
 */
#include "bvxdata/bvxdata.h"
#include "data/api/answer_reading.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/hmi_repository.h"
#include "demo_big_account.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>
#include <nlohmann/json.hpp>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/failure_of.h"

namespace {

using json = nlohmann::ordered_json;

// Every field the reads fill and the alert load marks, compared whole without building text, so that
// the big answers stay quick under the sanitizers.
auto fields(const SelectionOption& option) {
    // The tuple holds references, so comparing two tuples compares the members without copying
    // them.
    return std::tie(option.value, option.label, option.color);
}

// Both lists must be non-null. The four-iterator std::equal also returns false when the lengths
// differ.
bool sameOptions(const SelectionOptionList& left, const SelectionOptionList& right) {
    return std::equal(left->cbegin(), left->cend(), right->cbegin(), right->cend(),
                      [](const auto& one, const auto& other) { return fields(one) == fields(other); });
}

// The last members are the alert marks set by the alert load, so a difference in marking shows up
// here too.
auto fields(const ChannelModel& c) {
    return std::tie(c.id, c.channelId, c.channelName, c.rangeMin, c.rangeMax, c.labelHigh, c.labelLow,
                    c.colorHigh, c.colorLow, c.valueType, c.units, c.gain, c.offset, c.deviceId,
                    c.lastReadingId, c.startAddress, c.slaveId, c.ipAddress, c.tcpPort, c.active, c.slotName,
                    c.probeType, c.writeable, c.mbEquipmentType, c.decimalPlaces, c.chemicalName,
                    c.specificGravity, c.injectionTarget, c.alertsActiveOnChannel, c.activeAlertIds,
                    c.alertsActive);
}

auto fields(const ValueModel& v) {
    return std::tie(v.channelId, v.valueAsString, v.units, v.timeStamp);
}

auto fields(const AlertDefinitionModel& d) {
    return std::tie(d.id, d.accountId, d.name, d.isActive, d.action, d.script, d.message, d.historyId,
                    d.locationId, d.icon, d.repeat, d.timeThreshold, d.channelId, d.instantValue, d.deviceId,
                    d.bitmask, d.alertsActive);
}

auto fields(const AlertHistoryModel& h) {
    return std::tie(h.id, h.clearReadingId, h.timeStamp);
}

auto fields(const AlertContactLinkModel& l) {
    return std::tie(l.id, l.contactId);
}

auto fields(const AlertContactModel& c) {
    return std::tie(c.id, c.name, c.email, c.cell, c.accountId, c.userId);
}

// Lists of different lengths compare unequal, and every element must be non-null.
template <class T>
bool sameList(const std::vector<std::shared_ptr<T>>& left, const std::vector<std::shared_ptr<T>>& right) {
    return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(),
                      [](const auto& one, const auto& other) { return fields(*one) == fields(*other); });
}

template <class T> bool sameList(const bvxdata::SharedList<T>& left, const bvxdata::SharedList<T>& right) {
    // Two null lists count as equal and one null list as unequal. Only when both are present are
    // their elements compared.
    return !left || !right ? !left == !right : sameList(*left, *right);
}

// Definitions must match in the definition's fields, in their history and in their contacts,
// element by element and in order.
bool sameDefinitions(const std::vector<std::shared_ptr<AlertDefinitionWithMetadataModel>>& left,
                     const std::vector<std::shared_ptr<AlertDefinitionWithMetadataModel>>& right) {
    return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(),
                      [](const auto& one, const auto& other) {
                          return fields(*one->alertDefinition) == fields(*other->alertDefinition) &&
                                 sameList(one->alertHistory, other->alertHistory) &&
                                 sameList(one->alertContacts, other->alertContacts);
                      });
}

bool sameDevice(const DeviceModel& one, const DeviceModel& other) {
    const auto plain = [](const DeviceModel& d) {
        return std::tie(d.id, d.name, d.serialNumber, d.latitude, d.longitude, d.timezone, d.timezoneId,
                        d.samplePeriod, d.locationId, d.accountId, d.partNumber, d.alertsActive);
    };
    // Channels must be present on both devices or on neither, and the value lists are compared
    // through the null-aware sameList.
    if (plain(one) != plain(other) || one.channels.has_value() != other.channels.has_value() ||
        !sameList(one.values, other.values))
        return false;
    if (one.channels && !std::equal(one.channels->cbegin(), one.channels->cend(), other.channels->cbegin(),
                                    other.channels->cend(), [](const auto& left, const auto& right) {
                                        return fields(*left) == fields(*right) &&
                                               sameOptions(left->selectionOptions, right->selectionOptions);
                                    }))
        return false;
    // Snoozes through their writer: the big devices have none.
    const auto snoozes = [](const DeviceModel& d) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& snooze : d.snoozes.value_or(std::vector<std::shared_ptr<DeviceSnoozesDTO>>()))
            list.push_back(snooze->toJson());
        return list;
    };
    // A device's definitions are compared by id only, since sameDefinitions compares the records
    // themselves. A null list and an empty one give the same empty result.
    const auto definitionIds = [](const DeviceModel& d) {
        std::vector<std::optional<qint64>> ids;
        if (d.alertDefinitions) {
            for (const auto& definition : *d.alertDefinitions)
                ids.push_back(definition->alertDefinition->id);
        }
        return ids;
    };
    return snoozes(one) == snoozes(other) && definitionIds(one) == definitionIds(other);
}

bool sameDevices(const std::vector<std::shared_ptr<DeviceModel>>& left,
                 const std::vector<std::shared_ptr<DeviceModel>>& right) {
    return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(),
                      [](const auto& one, const auto& other) { return sameDevice(*one, *other); });
}

// The caches the devices page reads, held so that another load may replace the global ones.
struct Caches {
    // Each member copies the current global pointer at construction. So `Caches before;` takes a
    // snapshot, and `Caches()` reads whatever is global at that moment. The comparison operator
    // dereferences all three lists, so none may be null.
    bvxdata::SharedList<DeviceModel> devices = bvxdata::bvxDevices;
    bvxdata::SharedList<AlertDefinitionWithMetadataModel> definitions = bvxdata::bvxAlertDefinitions;
    bvxdata::SharedList<AlertContactModel> contacts = bvxdata::bvxAlertContacts;

    bool operator==(const Caches& other) const {
        return sameDevices(*devices, *other.devices) && sameDefinitions(*definitions, *other.definitions) &&
               sameList(*contacts, *other.contacts);
    }
};

// Only the outer object is new; any shared pointers inside it still point at the same records.
template <class T> std::shared_ptr<T> copyOf(const std::shared_ptr<T>& record) {
    return std::make_shared<T>(*record);
}

template <class T> std::vector<std::shared_ptr<T>> copyOf(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> copied;
    copied.reserve(list.size());
    for (const std::shared_ptr<T>& record : list)
        copied.push_back(copyOf(record));
    return copied;
}

template <class T> bvxdata::SharedList<T> copyOf(const bvxdata::SharedList<T>& list) {
    return list ? std::make_shared<std::vector<std::shared_ptr<T>>>(copyOf(*list)) : nullptr;
}

// New objects with the same contents, so that a change made in place to the cached ones shows.
Caches deepCopy(const Caches& caches) {
    Caches copied;
    copied.devices = bvxdata::makeList<DeviceModel>();
    for (const std::shared_ptr<DeviceModel>& device : *caches.devices) {
        auto copy = copyOf(device);
        if (copy->channels)
            copy->channels = copyOf(*copy->channels);
        copy->values = copyOf(copy->values);
        if (copy->alertDefinitions)
            copy->alertDefinitions =
                std::make_shared<std::vector<std::shared_ptr<AlertDefinitionWithMetadataModel>>>(
                    *copy->alertDefinitions);
        copied.devices->push_back(copy);
    }
    copied.definitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
    for (const auto& record : *caches.definitions) {
        auto copy = copyOf(record);
        copy->alertDefinition = copyOf(copy->alertDefinition);
        copy->alertHistory = copyOf(copy->alertHistory);
        copy->alertContacts = copyOf(copy->alertContacts);
        copied.definitions->push_back(copy);
    }
    copied.contacts = copyOf(caches.contacts);
    return copied;
}

// HMIs are compared as their JSON text, one array per list, which requires a non-null list.
std::string describeHmis(const IHmiRepository::HmiList& hmis) {
    json list = json::array();
    for (const std::shared_ptr<HmiModel>& hmi : *hmis)
        list.push_back(hmi->toJson());
    return list.dump();
}

// The big devices answer with one channel's id a text: the read fails on its last device.
QByteArray devicesWithBadChannel() {
    QByteArray body = demo::big::answers().devices;
    // The search text is the id key followed by a number computed from the last device's id.
    // last.left(5) is the key part `"id":`, so the number is replaced by the text "x". If the
    // search text is missing, the body comes back empty and the size check in the test fails.
    const QByteArray last =
        "\"id\":" + QByteArray::number((demo::big::firstDeviceId + demo::big::deviceCount - 1) * 100 + 16);
    const qsizetype at = body.lastIndexOf(last);
    return at < 0 ? QByteArray() : body.replace(at, last.size(), last.left(5) + "\"x\"");
}

QByteArray valuesWithBadTimestamp() {
    QByteArray body = demo::big::answers().values;
    // The 13 replaced characters are exactly `"timeStamp":"`. The old text value then belongs to a
    // new key "x", so the JSON stays valid while the time stamp becomes the number 17.
    const qsizetype at = body.lastIndexOf("\"timeStamp\":\"");
    return at < 0 ? QByteArray() : body.replace(at, 13, "\"timeStamp\":17,\"x\":\"");
}

QByteArray alertsWithoutContacts() {
    QByteArray body = demo::big::answers().alerts;
    const qsizetype at = body.lastIndexOf("\"alertContacts\":[");
    // As above, the 17 replaced characters are `"alertContacts":[`, and the old array moves under
    // the key "x", so the answer parses but the contacts field is the number 7.
    return at < 0 ? QByteArray() : body.replace(at, 17, "\"alertContacts\":7,\"x\":[");
}

// Only the body is set; every other field keeps StandinAnswer's defaults.
StandinAnswer okAnswer(QByteArray body) {
    StandinAnswer answer;
    answer.body = std::move(body);
    return answer;
}

} // namespace

// The big account's answers read on the thread pool give the very records the user-interface thread
// reads, and a failing reload read there leaves every cache as it was, reporting what it always has.
class TestBigAnswers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void poolReadsTheSameRecords_data();
    void poolReadsTheSameRecords();
    void failedReloadOnThePoolKeepsTheCaches_data();
    void failedReloadOnThePoolKeepsTheCaches();

private:
    // The caches after the devices page's loads: devices, definitions, values.
    void loadPage();

    // One server serves the whole run. initTestCase starts it, and init gives it fresh demo
    // answers before each test.
    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
};

void TestBigAnswers::initTestCase() {
    // When the start fails, nothing else is set up.
    if (!startStandinTest(_legacy, _server))
        return;
    storeDemoOperatorIds();
    // Made once, before any timing of a read.
    QVERIFY(!demo::big::answers().devices.isEmpty());
}

void TestBigAnswers::init() {
    // The server is returned to the demo answers, then the big account is installed over them. The
    // caches are cleared so that each run loads from nothing.
    resetToDemo(_server);
    demo::big::install(_server);
    bvxdata::clearAll();
}

void TestBigAnswers::cleanup() {
    // The default threshold is restored so that a later test does not inherit a side's setting.
    AnswerReading::setPoolThreshold(AnswerReading::defaultPoolThreshold);
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

// Devices load first because the alert load marks only devices that are already cached, and the
// values are attached to those devices.
void TestBigAnswers::loadPage() {
    DeviceRepository devices;
    AlertRepository alerts;
    awaitTask(devices.getDevicesByAccountId(true));
    awaitTask(alerts.getAlertDefinitionsWithMetadata(true));
    awaitTask(devices.getAllDeviceValuesBatch(QString::number(demo::accountId)));
}

void TestBigAnswers::poolReadsTheSameRecords_data() {
    QTest::addColumn<QString>("load");
    QTest::newRow("devices, definitions and values") << QStringLiteral("page");
    QTest::newRow("HMI list") << QStringLiteral("hmis");
}

void TestBigAnswers::poolReadsTheSameRecords() {
    QFETCH(QString, load);
    std::optional<Caches> pages[2];
    std::string hmis[2];
    for (const int side : {0, 1}) {
        // 0: every answer on the user-interface thread, 1: every answer on the pool.
        AnswerReading::setPoolThreshold(side == 0 ? AnswerReading::neverOnPool : 0);
        bvxdata::clearAll();
        if (load == QLatin1String("page")) {
            loadPage();
            // The snapshot keeps this side's list objects alive after the next side's clearAll
            // replaces the globals.
            pages[side].emplace();
            QCOMPARE(pages[side]->devices->size(), size_t(demo::big::deviceCount));
            QCOMPARE(pages[side]->definitions->size(), size_t(demo::big::alertDefinitionCount));
            const std::shared_ptr<DeviceModel> last = pages[side]->devices->back();
            QVERIFY(last->values && last->values->size() == size_t(demo::big::channelsPerDevice));
        } else {
            HmiRepository repository;
            awaitTask(repository.getHmiList());
            QCOMPARE(repository.hmiList->back()->widgets.size(), size_t(demo::big::widgetCount));
            hmis[side] = describeHmis(repository.hmiList);
        }
    }
    if (load == QLatin1String("page")) {
        // Not the same objects: each side read its own.
        QVERIFY(pages[0]->devices->front() != pages[1]->devices->front());
        QVERIFY2(*pages[1] == *pages[0], "the records read on the pool differ from those read here");
    } else {
        QVERIFY(!hmis[0].empty());
        QVERIFY2(hmis[1] == hmis[0], "the HMIs read on the pool differ from those read here");
    }
}

void TestBigAnswers::failedReloadOnThePoolKeepsTheCaches_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    const QString devices = QStringLiteral("mobile/devices/%1").arg(demo::accountId);
    const QString values = QStringLiteral("mobile/devices/%1/values").arg(demo::accountId);
    const QString alerts = QStringLiteral("mobile/alerts/%1").arg(demo::accountId);
    QTest::newRow("devices: a channel id of the wrong type") << devices << devicesWithBadChannel() << "id";
    QTest::newRow("devices: cut off, not JSON")
        << devices << demo::big::answers().devices.chopped(1000) << "not JSON";
    QTest::newRow("values: a time stamp of the wrong type")
        << values << valuesWithBadTimestamp() << QString();
    QTest::newRow("alerts: contacts of the wrong type")
        << alerts << alertsWithoutContacts() << "alertContacts";
}

// Each reload runs on both sides; the failure text and the caches after it must not tell them apart.
void TestBigAnswers::failedReloadOnThePoolKeepsTheCaches() {
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    // The body must be larger than the default threshold, so the default setting would also read
    // it on the pool. The check also fails on the empty body a helper returns when its search text
    // is missing.
    QVERIFY(body.size() > AnswerReading::defaultPoolThreshold);
    QString reported[2];
    for (const qsizetype threshold : {AnswerReading::neverOnPool, qsizetype(0)}) {
        AnswerReading::setPoolThreshold(threshold);
        // init and cleanup are called by hand because each side needs fresh demo answers and a
        // fresh load within the same test function.
        init();
        loadPage();
        const Caches before;
        // What the objects held, apart from the objects themselves, which a failed read must not touch.
        const Caches copy = deepCopy(before);

        _server.setAnswer("GET", path, okAnswer(body));
        DeviceRepository devices;
        AlertRepository alerts;
        QString message;
        // The values load's failure is not captured, so for that row the message stays empty on
        // both sides. An empty expected text is contained in any message.
        if (path.endsWith(QLatin1String("/values")))
            awaitTask(devices.getAllDeviceValuesBatch(QString::number(demo::accountId)));
        else if (path.startsWith(QLatin1String("mobile/alerts")))
            message = failureOf(alerts.getAlertDefinitionsWithMetadata(true));
        else
            message = failureOf(devices.getDevicesByAccountId(true));

        // These compare pointers: the failed reload must not replace any global list.
        QVERIFY(bvxdata::bvxDevices == before.devices);
        QVERIFY(bvxdata::bvxAlertDefinitions == before.definitions);
        QVERIFY(bvxdata::bvxAlertContacts == before.contacts);
        // This compares contents against the deep copy, so a change made in place to a kept object
        // also fails here.
        QVERIFY2(Caches() == copy, "a cache changed");
        QVERIFY2(message.contains(failure), qPrintable(message.left(300)));
        // Slot 0 holds the user-interface thread's text and slot 1 the pool's, whatever order the
        // thresholds run in.
        reported[threshold == 0 ? 1 : 0] = message;
        cleanup();
    }
    QCOMPARE(reported[1], reported[0]);
}

QTEST_GUILESS_MAIN(TestBigAnswers)
#include "test_big_answers.moc"
