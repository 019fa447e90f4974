/*
 * Tests the alert repository against a local HTTP server on the loopback address, with every
 * network step awaited to the end. Each test seeds the global device cache, gives the server an
 * answer for the alerts path and runs a repository whose clock is fixed at `now`. The load tests
 * check three things: definitions and contacts land in the global caches, each definition is
 * attached to every cached device with its device id, and devices and channels are marked from the
 * newest history entry. The failure tests check that a failed reload leaves every cache object and
 * mark in place. The write tests check each call's method, path, body and result.
 */
#include "bvxdata/bvxdata.h"
#include "core/errors/exceptions.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>
#include <functional>

#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/fixtures.h"
#include "support/standin_answers.h"

using WriteCall = std::function<QCoro::Task<ApiResult>(AlertRepository&)>;
// These declarations let the optional values, the server answers and the write callables serve as
// QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(StandinAnswer)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(WriteCall)

namespace {

using json = nlohmann::ordered_json;

// The present time of every activity check here.
const QDateTime now(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);

// Builds a channel whose database id and slot text differ, so a test can tell which of the two a
// definition's channelId was matched against.
std::shared_ptr<ChannelModel> channel(qint64 id, QString slot) {
    auto model = std::make_shared<ChannelModel>();
    model->id = id;
    model->channelId = std::move(slot);
    return model;
}

// A device with channels {id 3, slot "7"}, {id 30, slot "3"} and {id 31, slot "x"}.
std::shared_ptr<DeviceModel> device(qint64 id, std::optional<QString> partNumber) {
    // The ids and slots are crossed so that matching channelId 3 by slot finds channel 30 and
    // matching it by database id finds channel 3. The third channel has a slot that is not a
    // number. The channel list is always present, which markedChannels relies on.
    auto model = std::make_shared<DeviceModel>();
    model->id = id;
    model->partNumber = std::move(partNumber);
    model->channels.emplace();
    model->channels->push_back(channel(3, QStringLiteral("7")));
    model->channels->push_back(channel(30, QStringLiteral("3")));
    model->channels->push_back(channel(31, QStringLiteral("x")));
    return model;
}

// History written as "<age in seconds>:<open|cleared>" entries separated by blanks; a negative age lies in
// the future.
json historyOf(const QString& description) {
    // Entries get ids 1, 2, … in written order, and each one must have the age:state form. For
    // example, "600:cleared 120:open" gives id 1 stamped 600 s before now with clearReadingId
    // 9001, and id 2 stamped 120 s before now with clearReadingId 0, which reads as still open.
    // "-300:cleared" is stamped 300 s after now.
    json list = json::array();
    qint64 id = 1;
    for (const QString& entry : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        list.push_back({{"id", id},
                        {"alertDefinitionId", 500},
                        {"setReadingId", id},
                        {"clearReadingId", parts[1] == QLatin1String("cleared") ? 9000 + id : 0},
                        {"timeStamp", now.addSecs(-parts[0].toInt()).toString(Qt::ISODate).toStdString()}});
        ++id;
    }
    return list;
}

// An absent channel id is written as JSON null. Each definition gets an empty contact list of its
// own.
json entry(qint64 id, qint64 deviceId, std::optional<qint64> channelId, json history) {
    return {
        {"alertDefinition",
         {{"id", id}, {"deviceId", deviceId}, {"channelId", channelId ? json(*channelId) : json(nullptr)}}},
        {"alertHistory", std::move(history)},
        {"alertContacts", json::array()}};
}

// Both top-level keys are always written, because an answer without "alertContacts" fails to load
// (see failedLoadChangesNothing_data).
QByteArray loadAnswer(json entries, json contacts = json::array()) {
    return QByteArray::fromStdString(
        json{{"alertDefinitions", std::move(entries)}, {"alertContacts", std::move(contacts)}}.dump());
}

// The ids of the channels marked active on a device, "-" for none.
QString markedChannels(const DeviceModel& model) {
    // Ids are listed in channel order, so a device marked on channels 3 and 30 gives "3,30".
    QStringList ids;
    for (const auto& candidate : *model.channels) {
        if (candidate->alertsActive)
            ids << QString::number(*candidate->id);
    }
    return ids.isEmpty() ? QStringLiteral("-") : ids.join(QLatin1Char(','));
}

} // namespace

class TestAlertRepository : public QObject {
    Q_OBJECT

private slots:
    // Test mode moves the standard locations to test-only directories, so the secure storage used
    // below keeps clear of a user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void loadReadsTheFixture();
    void cachedLoadChangesNothing();
    void activityCheck_data();
    void activityCheck();
    void definitionsWithoutDeviceAndDevicesSharingAnId();
    void reloadClearsMarksOfClearedAlerts();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void writeRequests_data();
    void writeRequests();
    void writeFailures();

private:
    AlertRepository repositoryAt(const QDateTime& time);

    std::unique_ptr<StandinServer> _standin;
};

// Each test starts from empty caches and a fresh server with no recorded requests. The listening
// port must be nonzero before the client is pointed at the server's URL. Account id 1 is stored
// because every load answer below is set on mobile/alerts/1.
void TestAlertRepository::init() {
    bvxdata::clearAll();
    _standin = std::make_unique<StandinServer>();
    QVERIFY(_standin->listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(_standin->apiBaseUrl());
    awaitTask(SecureStorageService::instance().saveAccountId(1));
}

// The client is reset before the server goes away. Storage and caches are then emptied so that
// nothing carries into the next test.
void TestAlertRepository::cleanup() {
    BrenvoxApiClient::resetForTests();
    _standin.reset();
    awaitTask(SecureStorageService::instance().deleteAll());
    bvxdata::clearAll();
}

// Activity is judged against the injected clock instead of the wall clock, so the ages written
// with historyOf give the same result on every run.
AlertRepository TestAlertRepository::repositoryAt(const QDateTime& time) {
    AlertRepository repository;
    repository.setClock([time] { return time; });
    return repository;
}

// Channel 30's slot becomes "1", so only channel 30 can be marked.
void TestAlertRepository::loadReadsTheFixture() {
    const auto kv = device(101, QStringLiteral("KV-200"));
    kv->channels->at(1)->channelId = QStringLiteral("1"); // slot 1 is the one definition 501 watches
    bvxdata::bvxDevices->push_back(kv);
    _standin->setAnswer("GET", "mobile/alerts/1", answer(200, fixture("alerts", "alerts.json")));
    AlertRepository repository = repositoryAt(now);

    const auto definitions = awaitTask(repository.getAlertDefinitionsWithMetadata(false));

    // This compares pointers: the list returned is the very object stored in the global cache.
    QCOMPARE(bvxdata::bvxAlertDefinitions, definitions);
    QCOMPARE(definitions->size(), size_t(2));
    const auto& first = *definitions->at(0);
    QCOMPARE(first.alertDefinition->bitmask, 255);
    QCOMPARE(first.alertHistory.size(), size_t(2));
    QCOMPARE(first.alertContacts.at(1)->contactId, 302);
    QCOMPARE(bvxdata::bvxAlertContacts->size(), size_t(2));
    QCOMPARE(bvxdata::bvxAlertContacts->at(0)->email, QStringLiteral("ops@example.com"));
    // The newest entry, four minutes old, has not cleared.
    QVERIFY(first.alertDefinition->alertsActive);
    QVERIFY(kv->alertsActive);
    QCOMPARE(kv->alertDefinitions->size(), size_t(1));
    // The device holds the same record object as the returned list, not a copy.
    QCOMPARE(kv->alertDefinitions->at(0), definitions->at(0));
    QCOMPARE(markedChannels(*kv), QStringLiteral("30"));
    QCOMPARE(_standin->requests().first().path, QStringLiteral("mobile/alerts/1"));
}

// The cache is global, so a second repository asking without a refresh gets the first list back
// without a second request. The device marks also survive the cached call.
void TestAlertRepository::cachedLoadChangesNothing() {
    const auto kv = device(101, QStringLiteral("KV-200"));
    bvxdata::bvxDevices->push_back(kv);
    _standin->setAnswer("GET", "mobile/alerts/1",
                        answer(200, loadAnswer(json::array({entry(1, 101, 3, historyOf("60:open"))}))));
    AlertRepository repository = repositoryAt(now);
    const auto definitions = awaitTask(repository.getAlertDefinitionsWithMetadata(false));
    const auto contacts = bvxdata::bvxAlertContacts;
    QVERIFY(kv->alertsActive);

    QCOMPARE(awaitTask(repositoryAt(now).getAlertDefinitionsWithMetadata(false)), definitions);
    QCOMPARE(_standin->requests().size(), 1);
    QCOMPARE(bvxdata::bvxAlertContacts, contacts);
    QVERIFY(kv->alertsActive);
    QCOMPARE(markedChannels(*kv), QStringLiteral("30"));

    // Passing true forces a new request and yields a new list object even when the answer is the
    // same.
    QVERIFY(awaitTask(repository.getAlertDefinitionsWithMetadata(true)) != definitions);
    QCOMPARE(_standin->requests().size(), 2);
}

// Rows cover the tie-breaking of history entries and the rule that picks how channelId names a
// channel. Entries are compared by whole minute, and among equal ones the first listed counts as
// newest. With now at 10:00:00, ages 61 and 119 both fall in minute 09:58, so the first entry,
// open, decides. With ages 121 (09:57) and 119 (09:58), the open entry at 119 is newer, whatever
// the order. With KV and DAXO part numbers, channelId is matched against the slot text. With QM, a
// lower-case prefix or no part number, it is matched against the database id.
void TestAlertRepository::activityCheck_data() {
    QTest::addColumn<std::optional<QString>>("partNumber");
    QTest::addColumn<std::optional<qint64>>("channelId");
    QTest::addColumn<QString>("history");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("channels");
    const std::optional<QString> kv = QStringLiteral("KV-200");
    QTest::newRow("older cleared, newer open")
        << kv << std::optional<qint64>(3) << "600:cleared 120:open" << true << "30";
    QTest::newRow("newer cleared, older open")
        << kv << std::optional<qint64>(3) << "120:cleared 600:open" << false << "-";
    QTest::newRow("equal stamps: the first is the newest")
        << kv << std::optional<qint64>(3) << "90:open 90:cleared" << true << "30";
    QTest::newRow("equal stamps, the first cleared")
        << kv << std::optional<qint64>(3) << "90:cleared 90:open" << false << "-";
    QTest::newRow("same whole minute counts as equal")
        << kv << std::optional<qint64>(3) << "61:open 119:cleared" << true << "30";
    QTest::newRow("a later whole minute is older")
        << kv << std::optional<qint64>(3) << "121:cleared 119:open" << true << "30";
    QTest::newRow("an entry in the future is the newest")
        << kv << std::optional<qint64>(3) << "60:open -300:cleared" << false << "-";
    QTest::newRow("no history") << kv << std::optional<qint64>(3) << "" << false << "-";
    QTest::newRow("DAXO names the slot")
        << std::optional<QString>("DAXO-8") << std::optional<qint64>(3) << "30:open" << true << "30";
    QTest::newRow("QM names the database id here")
        << std::optional<QString>("QM-4") << std::optional<qint64>(3) << "30:open" << true << "3";
    QTest::newRow("lower-case prefix names the database id")
        << std::optional<QString>("kv-200") << std::optional<qint64>(3) << "30:open" << true << "3";
    QTest::newRow("no part number names the database id")
        << std::optional<QString>() << std::optional<qint64>(30) << "30:open" << true << "30";
    // The definition still counts as active when no channel matches or none is named; only the
    // channel marks stay empty.
    QTest::newRow("no channel matches") << kv << std::optional<qint64>(8) << "30:open" << true << "-";
    QTest::newRow("definition without channel") << kv << std::optional<qint64>() << "30:open" << true << "-";
}

// The device, its definition record and its channels must all agree with the row's expected state.
void TestAlertRepository::activityCheck() {
    QFETCH(std::optional<QString>, partNumber);
    QFETCH(std::optional<qint64>, channelId);
    QFETCH(QString, history);
    QFETCH(bool, active);
    QFETCH(QString, channels);
    const auto watched = device(101, partNumber);
    bvxdata::bvxDevices->push_back(watched);
    _standin->setAnswer("GET", "mobile/alerts/1",
                        answer(200, loadAnswer(json::array({entry(1, 101, channelId, historyOf(history))}))));

    const auto definitions = awaitTask(repositoryAt(now).getAlertDefinitionsWithMetadata(true));

    QCOMPARE(watched->alertsActive, active);
    QCOMPARE(definitions->at(0)->alertDefinition->alertsActive, active);
    QCOMPARE(markedChannels(*watched), channels);
}

// The three cached devices include two that share id 101 and one, id 102, that no definition
// names. Definition 1 names device 999, which is not cached.
void TestAlertRepository::definitionsWithoutDeviceAndDevicesSharingAnId() {
    const auto first = device(101, QStringLiteral("KV-200"));
    const auto second = device(101, QStringLiteral("RTU-500"));
    const auto unrelated = device(102, QStringLiteral("KV-200"));
    for (const auto& cached : {first, second, unrelated})
        bvxdata::bvxDevices->push_back(cached);
    _standin->setAnswer("GET", "mobile/alerts/1",
                        answer(200, loadAnswer(json::array({entry(1, 999, 3, historyOf("30:open")),
                                                            entry(2, 101, 3, historyOf("30:open"))}))));

    const auto definitions = awaitTask(repositoryAt(now).getAlertDefinitionsWithMetadata(true));

    // A definition of no cached device is still returned and cached, and marks nothing.
    QCOMPARE(definitions->size(), size_t(2));
    QCOMPARE(definitions->at(0)->alertDefinition->id, 1);
    // The definition's newest entry is open, yet it is not marked active because no cached device
    // carries it.
    QVERIFY(!definitions->at(0)->alertDefinition->alertsActive);
    // A device that no definition names still gets an empty, non-null list.
    QVERIFY(unrelated->alertDefinitions && unrelated->alertDefinitions->empty());
    QVERIFY(!unrelated->alertsActive);
    // Every cached device with the id gets the record and is checked by its own part number.
    QCOMPARE(first->alertDefinitions->at(0), definitions->at(1));
    QCOMPARE(second->alertDefinitions->at(0), definitions->at(1));
    // Both devices receive the same record, but KV-200 matches channelId 3 by slot (channel 30)
    // and RTU-500 matches it by database id (channel 3).
    QCOMPARE(markedChannels(*first), QStringLiteral("30"));
    QCOMPARE(markedChannels(*second), QStringLiteral("3"));
}

// A reload whose history now ends cleared must remove the marks set by the first load, not only
// add new ones.
void TestAlertRepository::reloadClearsMarksOfClearedAlerts() {
    const auto kv = device(101, QStringLiteral("KV-200"));
    bvxdata::bvxDevices->push_back(kv);
    _standin->setAnswer("GET", "mobile/alerts/1",
                        answer(200, loadAnswer(json::array({entry(1, 101, 3, historyOf("30:open"))}))));
    AlertRepository repository = repositoryAt(now);
    awaitTask(repository.getAlertDefinitionsWithMetadata(true));
    const auto firstList = kv->alertDefinitions;
    QCOMPARE(markedChannels(*kv), QStringLiteral("30"));

    _standin->setAnswer("GET", "mobile/alerts/1",
                        answer(200, loadAnswer(json::array({entry(1, 101, 3, historyOf("30:cleared"))}))));
    awaitTask(repository.getAlertDefinitionsWithMetadata(true));

    QVERIFY(!kv->alertsActive);
    QCOMPARE(markedChannels(*kv), QStringLiteral("-"));
    // The device gets a new list. The old one keeps its single record, which shows the reload
    // replaced the list instead of changing it in place.
    QVERIFY(kv->alertDefinitions != firstList);
    QCOMPARE(kv->alertDefinitions->size(), size_t(1));
    QCOMPARE(firstList->size(), size_t(1));
}

// Each row is a reload answer that must fail with exactly this text. In the contact row every
// definition is valid and only a later contact is wrong, so nothing may be applied until the whole
// answer has been read.
void TestAlertRepository::failedLoadChangesNothing_data() {
    QTest::addColumn<StandinAnswer>("serviceAnswer");
    QTest::addColumn<QString>("failure");
    QTest::newRow("500") << answer(500, "down")
                         << "Exception: Unkown error: HTTP request failed [bad response]\nError: down";
    QTest::newRow("204")
        << answer(204)
        << "Exception: Unkown error: HttpException: Get alert history failed with HTTP code 204";
    QTest::newRow("an entry without history")
        << answer(200, R"({"alertDefinitions": [{"alertDefinition": {"id": 1, "deviceId": 101},
                                                  "alertContacts": []}], "alertContacts": []})")
        << "Exception: Unkown error: FormatException: Field \"alertHistory\": missing";
    QTest::newRow("a contact of the wrong type, after every definition")
        << answer(200, loadAnswer(json::array({entry(1, 101, 3, historyOf("30:cleared"))}),
                                  json::array({{{"id", "301"}}})))
        << "Exception: Unkown error: FormatException: Field \"id\": expected a whole number, found a text";
    QTest::newRow("no contacts at all")
        << answer(200, R"({"alertDefinitions": []})")
        << "Exception: Unkown error: FormatException: Field \"alertContacts\": missing";
    QTest::newRow("a history entry without time")
        << answer(200, loadAnswer(json::array({entry(1, 101, 3, json::array({{{"id", 1}}}))})))
        << "Exception: Unkown error: FormatException: Field \"timeStamp\": missing";
}

// A good load first fills the caches with one definition, one contact with id 301, and the marks
// on channel 30. The failing reload must then leave the same list objects, sizes and marks behind.
void TestAlertRepository::failedLoadChangesNothing() {
    QFETCH(StandinAnswer, serviceAnswer);
    QFETCH(QString, failure);
    const auto kv = device(101, QStringLiteral("KV-200"));
    bvxdata::bvxDevices->push_back(kv);
    _standin->setAnswer("GET", "mobile/alerts/1",
                        answer(200, loadAnswer(json::array({entry(1, 101, 3, historyOf("30:open"))}),
                                               json::array({{{"id", 301}}}))));
    AlertRepository repository = repositoryAt(now);
    awaitTask(repository.getAlertDefinitionsWithMetadata(true));
    const auto definitions = bvxdata::bvxAlertDefinitions;
    const auto contacts = bvxdata::bvxAlertContacts;
    const auto deviceList = kv->alertDefinitions;

    _standin->setAnswer("GET", "mobile/alerts/1", serviceAnswer);
    QCOMPARE(brenvoxFailureOf(repository.getAlertDefinitionsWithMetadata(true)), failure);

    QCOMPARE(bvxdata::bvxAlertDefinitions, definitions);
    QCOMPARE(bvxdata::bvxAlertContacts, contacts);
    QCOMPARE(contacts->size(), size_t(1));
    QCOMPARE(kv->alertDefinitions, deviceList);
    QCOMPARE(deviceList->size(), size_t(1));
    QVERIFY(kv->alertsActive);
    QVERIFY(definitions->at(0)->alertDefinition->alertsActive);
    QCOMPARE(markedChannels(*kv), QStringLiteral("30"));
}

// Model bodies are expected as each model's own toJson output, so these rows check that the
// repository sends exactly that serialization. The link, unlink and snooze bodies are written out
// by hand to pin their exact shape.
void TestAlertRepository::writeRequests_data() {
    QTest::addColumn<WriteCall>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body"); // "" for a request without body
    using Call = WriteCall;

    AlertContactModel contact;
    contact.id = 0;
    contact.name = QStringLiteral("Dana");
    contact.email = QStringLiteral("dana@example.com");
    contact.accountId = 1;
    contact.userId = 4;
    const QString contactJson = QString::fromStdString(contact.toJson().dump());
    QTest::newRow("add contact") << Call([contact](AlertRepository& r) { return r.addAlertContact(contact); })
                                 << QByteArray("POST") << "mobile/alertcontacts" << contactJson;
    // A nonzero id supplies the path segment of the update, here mobile/alertcontacts/301.
    AlertContactModel existing = contact;
    existing.id = 301;
    QTest::newRow("update contact") << Call([existing](AlertRepository& r) {
        return r.updateAlertContact(existing);
    }) << QByteArray("PUT") << "mobile/alertcontacts/301"
                                    << QString::fromStdString(existing.toJson().dump());

    AlertDefinitionModel definition;
    definition.id = 42;
    definition.action = QStringLiteral("OnInactivity(email)");
    QTest::newRow("update definition")
        << Call([definition](AlertRepository& r) { return r.updateAlertDefinition(definition); })
        << QByteArray("PUT") << "mobile/alerts/42" << QString::fromStdString(definition.toJson().dump());
    QrxNewAlertDefinitionModel created;
    created.accountId = 1;
    created.alertDefinition = std::make_shared<AlertDefinitionModel>(definition);
    created.alertDefinition->id = 0;
    created.alertContacts.push_back(std::make_shared<AlertContactModel>(existing));
    created.deviceId = 101;
    created.channelId = 3;
    created.locationId = 1;
    QTest::newRow("add definition") << Call([created](AlertRepository& r) {
        return r.addAlertDefinition(created);
    }) << QByteArray("POST") << "mobile/alerts"
                                    << QString::fromStdString(created.toJson().dump());

    AlertContactLinkUpdateModel update;
    update.alertId = 42;
    update.contacts = {3, 9};
    QTest::newRow("link contacts") << Call([update](AlertRepository& r) {
        return r.addAlertContactLink(update);
    }) << QByteArray("PUT") << "mobile/alertcontactlinks"
                                   << R"({"alertId":42,"contactIds":[3,9]})";
    // The call takes the contact id 7 first, but the path puts the definition id 42 first.
    QTest::newRow("unlink: contact first, definition first in the path")
        << Call([](AlertRepository& r) { return r.deleteAlertContactLink(7, 42); }) << QByteArray("DELETE")
        << "mobile/alertcontactlinks/42/7"
        << "";

    DeviceSnoozesDTO snooze;
    snooze.id = 0;
    snooze.deviceId = 103;
    snooze.userId = 1;
    // A local-time start is expected without a zone offset and with milliseconds, as the literal
    // body below shows.
    snooze.scheduledStart = QDateTime(QDate(2024, 5, 1), QTime(14, 30), Qt::LocalTime);
    snooze.durationInMinutes = 60;
    QTest::newRow("snooze")
        << Call([snooze](AlertRepository& r) { return r.createSnoozeAlertsForDevice(snooze); })
        << QByteArray("POST") << "snooze-alerts/"
        << R"({"id":0,"deviceId":103,"userId":1,"scheduledStart":"2024-05-01T14:30:00.000",)"
           R"("durationInMinutes":60,"reason":null,"repeat":null,"repeatDays":"","status":""})";
    QTest::newRow("cancel snooze without body")
        << Call([](AlertRepository& r) { return r.cancelSnoozeForDevice(15); }) << QByteArray("PUT")
        << "snooze-alerts/cancel/15"
        << "";
}

// The server answers every write with 200 and the JSON number 57. A success carries an empty
// message and the parsed body.
void TestAlertRepository::writeRequests() {
    QFETCH(WriteCall, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    _standin->setAnswer(method, path, answer(200, "57"));
    const auto definitions = bvxdata::bvxAlertDefinitions;
    const auto contacts = bvxdata::bvxAlertContacts;
    // No clock is set, since these calls make no activity check.
    AlertRepository repository;

    const ApiResult result = awaitTask(call(repository));

    QVERIFY(result.success);
    QCOMPARE(result.response.message, QString());
    QCOMPARE(result.response.json()->root().get_int64().value(), 57);
    QCOMPARE(_standin->requests().size(), 1);
    const StandinRequest request = _standin->requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(QString::fromUtf8(request.body), body);
    // A call without a body must also send no Content-Type header.
    if (body.isEmpty())
        QVERIFY(request.header("Content-Type").isEmpty());
    // Writes never touch the global caches: the same list objects remain.
    QCOMPARE(bvxdata::bvxAlertDefinitions, definitions);
    QCOMPARE(bvxdata::bvxAlertContacts, contacts);
}

// Each case here ends in failure, and none of them throws.
void TestAlertRepository::writeFailures() {
    AlertRepository repository;
    _standin->setAnswer("PUT", "snooze-alerts/cancel/15", answer(201, "57"));
    const ApiResult created = awaitTask(repository.cancelSnoozeForDevice(15));
    QVERIFY(!created.success);
    // Cancelling a snooze accepts only a status other than 201, as this case shows. It then fails
    // with the code in the message and carries no data.
    QCOMPARE(created.response.message, QStringLiteral("Cancel Snooze failed with HTTP code 201"));
    QVERIFY(std::holds_alternative<std::monostate>(created.response.data));

    _standin->setAnswer("DELETE", "mobile/alertcontactlinks/42/7", answer(500, "gone"));
    const ApiResult failed = awaitTask(repository.deleteAlertContactLink(7, 42));
    QVERIFY(!failed.success);
    // For a 500 answer the message ends with the response body.
    QCOMPARE(failed.response.message, QStringLiteral("HTTP request failed [bad response]\nError: gone"));

    // A record without id has no path: nothing is sent.
    const ApiResult withoutId = awaitTask(repository.updateAlertDefinition(AlertDefinitionModel()));
    QVERIFY(!withoutId.success);
    QCOMPARE(withoutId.response.message, QStringLiteral("FormatException: The alert definition has no id"));
    // The request count is still 2, which shows the definition without an id sent nothing.
    QCOMPARE(_standin->requests().size(), 2);

    // Once the client is reset, a write fails with this message instead of reaching the server.
    BrenvoxApiClient::resetForTests();
    const ApiResult noClient = awaitTask(repository.addAlertContact(AlertContactModel()));
    QCOMPARE(noClient.response.message,
             QStringLiteral(
                 "Bad state: BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() first."));
}

QTEST_GUILESS_MAIN(TestAlertRepository)
#include "test_alert_repository.moc"
