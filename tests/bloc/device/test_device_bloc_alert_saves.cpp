#include "bloc/alert_save/edited_alert_outcome.h"
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>
#include <nlohmann/json.hpp>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/cached_alerts.h"
#include "support/standin_answers.h"

using namespace devices;
using json = nlohmann::ordered_json;

namespace {

// A narrower naming than the other test's: any state other than loaded, refreshing or failed is
// recorded as "other".
struct StateName {
    QString operator()(const DevicesPageLoadedState&) const { return QStringLiteral("loaded"); }
    QString operator()(const DevicesPageRefreshingState&) const { return QStringLiteral("refreshing"); }
    QString operator()(const DevicesOperationFailedState& state) const {
        return QStringLiteral("failed ") + state.message;
    }
    QString operator()(const auto&) const { return QStringLiteral("other"); }
};

// The sixteen keys of a definition's body, in the service's order.
const QStringList definitionKeys{"id",         "accountId",    "name",     "isActive",
                                 "action",     "script",       "message",  "historyId",
                                 "locationId", "icon",         "repeat",   "timeThreshold",
                                 "channelId",  "instantValue", "deviceId", "bitmask"};
// A contact's body keys in the order the new-definition POST must send them.
const QStringList contactKeys{"id", "name", "email", "cell", "accountId", "userId"};

// ordered_json keeps the document's key order, so the returned list checks field order as sent,
// not only field presence.
QStringList keysOf(const json& object) {
    QStringList keys;
    for (auto item = object.begin(); item != object.end(); ++item)
        keys.append(QString::fromStdString(item.key()));
    return keys;
}

std::shared_ptr<DeviceModel> cachedDevice(qint64 id) {
    for (const std::shared_ptr<DeviceModel>& device : *bvxdata::bvxDevices) {
        if (device->id == id)
            return device;
    }
    return nullptr;
}

std::shared_ptr<AlertContactModel> cachedContact(qint64 id) {
    for (const std::shared_ptr<AlertContactModel>& contact : *bvxdata::bvxAlertContacts) {
        if (contact->id == id)
            return contact;
    }
    return nullptr;
}

// Compact dump of an ordered_json value, so equal texts mean equal values with keys in the same
// order.
QString text(const json& value) {
    return QString::fromStdString(value.dump());
}

// A route made to fail answers 500 with its own name, so a message tells which request failed.
StandinAnswer failingAnswer(const QString& line) {
    // failureOf(line) gives the message the client reports for this answer.
    return jsonAnswer(500, QByteArray::fromStdString(json{{"error", line.toStdString()}}.dump()));
}

StandinAnswer dropped() {
    StandinAnswer answer;
    answer.dropConnection = true;
    return answer;
}

const QString lostText = QStringLiteral("HTTP request failed [connection error]");

// For example, failureOf("PUT mobile/alerts/501") yields the bad-response line followed by Error:
// {"error":"PUT mobile/alerts/501"}.
QString failureOf(const QString& line) {
    return QStringLiteral("HTTP request failed [bad response]\nError: {\"error\":\"%1\"}").arg(line);
}

// A link as the editor holds it; -1 stands for one without a contact id.
std::shared_ptr<AlertContactLinkModel> editorLink(qint64 contactId) {
    // A negative id leaves contactId unset; such a link is left out of the contactIds sent and out
    // of the cached links.
    auto link = std::make_shared<AlertContactLinkModel>();
    if (contactId >= 0)
        link->contactId = contactId;
    return link;
}

} // namespace

// Registers the type so that QList<qint64> can serve as a QTest data column.
Q_DECLARE_METATYPE(QList<qint64>)

// The devices page's alert saves over HTTP to the stand-in: the requests in order, the patched caches,
// what the editor hears, and the reload after a lost answer.
class TestDeviceBlocAlertSaves : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editedDefinitionRequestsAndCache_data();
    void editedDefinitionRequestsAndCache();
    void uncachedDefinitionIsStillUnlinked();
    void newDefinitionIsCreatedAndCached_data();
    void newDefinitionIsCreatedAndCached();
    void newDefinitionWithoutAUsableIdIsNotCached_data();
    void newDefinitionWithoutAUsableIdIsNotCached();
    void lostAnswerReloads_data();
    void lostAnswerReloads();

private:
    DeviceBloc& loadedBloc();
    // What the editor that posted a save hears, as "saved" or "failed <message>".
    SaveReply reply();
    void waitForState(const QString& state, int count = 1);
    QStringList requestLines() const;
    json bodyOf(const QString& line) const;

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    QStringList _states;
    // One entry per reply the editor received, so its size also shows the editor was told exactly
    // once.
    QStringList _answers;
    std::unique_ptr<DeviceBloc> _bloc;
};

void TestDeviceBlocAlertSaves::initTestCase() {
    startStandinTest(_legacy, _server);
}

void TestDeviceBlocAlertSaves::init() {
    resetToDemo(_server);
    storeDemoOperatorIds();
    bvxdata::clearAll();
    _states.clear();
    _answers.clear();
}

// Waits for a loaded state so that a save or reload still running is not cut off by close. The
// wait's result is ignored.
void TestDeviceBlocAlertSaves::cleanup() {
    // No handler may outlive the client it is sending through.
    if (_bloc) {
        (void)QTest::qWaitFor(
            [this] { return std::holds_alternative<DevicesPageLoadedState>(_bloc->state()); });
        _bloc->close();
        _bloc.reset();
    }
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

// A bloc whose page has loaded, so the caches hold the demo's devices, definitions and contacts; the
// states and requests are counted from there.
DeviceBloc& TestDeviceBlocAlertSaves::loadedBloc() {
    // The four repositories are new for each test, so no state carries over from a previous bloc.
    _bloc = std::make_unique<DeviceBloc>(
        std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
        std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
    DeviceBloc* raw = _bloc.get();
    connect(raw, &BlocBase::stateChanged, this,
            [this, raw] { _states.append(std::visit(StateName{}, raw->state())); });
    raw->add(DevicesPageDataRequestEvent{});
    waitForState(QStringLiteral("loaded"));
    // Counting of states and requests starts after the load.
    _states.clear();
    _server.clearRequests();
    return *raw;
}

// Each invocation appends exactly one entry, with the message only on failure.
SaveReply TestDeviceBlocAlertSaves::reply() {
    return [this](const SaveOutcome& outcome) {
        _answers.append(outcome.saved ? QStringLiteral("saved")
                                      : QStringLiteral("failed ") + outcome.message);
    };
}

void TestDeviceBlocAlertSaves::waitForState(const QString& state, int count) {
    QVERIFY2(QTest::qWaitFor([&] { return _states.count(state) >= count; }, 10000),
             qPrintable(_states.join(QStringLiteral(" | "))));
}

QStringList TestDeviceBlocAlertSaves::requestLines() const {
    QStringList lines;
    for (const StandinRequest& request : _server.requests())
        lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return lines;
}

// Returns the parsed body of the first logged request matching "METHOD path", or JSON null when
// there is none.
json TestDeviceBlocAlertSaves::bodyOf(const QString& line) const {
    for (const StandinRequest& request : _server.requests()) {
        if (QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path == line)
            return json::parse(request.body.toStdString());
    }
    return nullptr;
}

void TestDeviceBlocAlertSaves::editedDefinitionRequestsAndCache_data() {
    // Request lines that answer 500 for this row.
    QTest::addColumn<QStringList>("failing");
    // Contact ids in the editor's links; -1 is a link without a contact id.
    QTest::addColumn<QList<qint64>>("linked");
    // Contact ids whose links the save removes, one DELETE each.
    QTest::addColumn<QList<qint64>>("removed");
    QTest::addColumn<QString>("answer");
    // Whether the cached record ends up holding the edited definition object instead of the loaded
    // one.
    QTest::addColumn<bool>("replaced");
    // Expected cached links as "linkId:contactId"; link id 0 marks a link rebuilt by the client.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("requests");
    const QString update = "PUT mobile/alerts/501";
    const QString link = "PUT mobile/alertcontactlinks";
    const QString unlink301 = "DELETE mobile/alertcontactlinks/501/301";
    const QString unlink302 = "DELETE mobile/alertcontactlinks/501/302";
    const auto failed = [](const QString& line) { return "failed " + failureOf(line); };
    // The definition was taken: the editor hears that its contacts were not.
    const auto partly = [](const QString& line) {
        return "failed " + contactsNotUpdatedPrefix + failureOf(line);
    };
    // The demo's definition 501 links contacts 301 (link 5011) and 302 (link 5012).
    QTest::newRow("all succeed") << QStringList{} << QList<qint64>{302, 303, -1} << QList<qint64>{301}
                                 << "saved" << true << QStringList{"0:302", "0:303"}
                                 << QStringList{update, link, unlink301};
    // A failed update keeps the old definition object, but the links are still rebuilt.
    QTest::newRow("the update fails, links and deletes still go")
        << QStringList{update} << QList<qint64>{302, 303} << QList<qint64>{301} << failed(update) << false
        << QStringList{"0:302", "0:303"} << QStringList{update, link, unlink301};
    // The cache keeps its existing links except 301, whose delete succeeded.
    QTest::newRow("the link request fails, the cached links stay")
        << QStringList{link} << QList<qint64>{302, 303} << QList<qint64>{301} << partly(link) << true
        << QStringList{"5012:302"} << QStringList{update, link, unlink301};
    QTest::newRow("a failed delete gets its link back in the rebuilt list")
        << QStringList{unlink301} << QList<qint64>{302, 303} << QList<qint64>{301} << partly(unlink301)
        << true << QStringList{"0:302", "0:303", "0:301"} << QStringList{update, link, unlink301};
    // With nothing linked, no link PUT is sent and the failed delete leaves both cached links.
    QTest::newRow("a failed delete keeps its cached link")
        << QStringList{unlink301} << QList<qint64>{} << QList<qint64>{301} << partly(unlink301) << true
        << QStringList{"5011:301", "5012:302"} << QStringList{update, unlink301};
    // The deletes go one at a time, 301 then 302; only 302's failed link returns, after 303. The
    // reply reports the update's failure.
    QTest::newRow("two deletes one at a time, the update's failure told")
        << QStringList{update, unlink302} << QList<qint64>{303} << QList<qint64>{301, 302} << failed(update)
        << false << QStringList{"0:303", "0:302"} << QStringList{update, link, unlink301, unlink302};
    QTest::newRow("nothing linked or removed")
        << QStringList{} << QList<qint64>{} << QList<qint64>{} << "saved" << true
        << QStringList{"5011:301", "5012:302"} << QStringList{update};
}

void TestDeviceBlocAlertSaves::editedDefinitionRequestsAndCache() {
    QFETCH(QStringList, failing);
    QFETCH(QList<qint64>, linked);
    QFETCH(QList<qint64>, removed);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    QFETCH(QStringList, links);
    QFETCH(QStringList, requests);
    DeviceBloc& bloc = loadedBloc();
    const std::shared_ptr<AlertDefinitionWithMetadataModel> record = cachedRecord(501);
    QVERIFY(record && record->alertDefinition->alertsActive);
    const std::shared_ptr<AlertDefinitionModel> before = record->alertDefinition;
    // section splits "PUT path" at the first space into method and path.
    for (const QString& line : failing)
        _server.setAnswer(line.section(' ', 0, 0).toLatin1(), line.section(' ', 1), failingAnswer(line));

    // The editor's copy: it never carries the alarm mark of the load.
    auto edited = std::make_shared<AlertDefinitionModel>(*before);
    edited->name = QStringLiteral("Wet well very high");
    edited->action = QStringLiteral("OnThreshold(17.5,>0.5,text)");
    edited->alertsActive = false;
    // The links are empty at construction and pushed below, one per row entry.
    SubmitEditedAlertEvent event{edited, {}, std::vector<qint64>(removed.cbegin(), removed.cend()), reply()};
    for (const qint64 contactId : linked)
        event.contactLinks.push_back(editorLink(contactId));
    bloc.add(event);
    waitForState(QStringLiteral("loaded"));

    // A failure is the editor's to show: the page shows none.
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{answer});
    QCOMPARE(requestLines(), requests);
    // The PUT body is exactly the edited definition's JSON, keys in service order.
    const json sent = bodyOf(QStringLiteral("PUT mobile/alerts/501"));
    QCOMPARE(keysOf(sent), definitionKeys);
    QCOMPARE(text(sent), text(edited->toJson()));
    if (!linked.isEmpty()) {
        // Only ids ≥ 0 are expected: {302, 303, -1} gives [302, 303].
        json contactIds = json::array();
        for (const qint64 contactId : linked) {
            if (contactId >= 0)
                contactIds.push_back(contactId);
        }
        QCOMPARE(text(bodyOf(QStringLiteral("PUT mobile/alertcontactlinks"))),
                 text(json{{"alertId", 501}, {"contactIds", contactIds}}));
    }

    // Patched in place: the device's list holds the same record.
    QVERIFY(cachedRecord(501) == record);
    // The record keeps its identity, and only its definition pointer may change.
    QVERIFY(record->alertDefinition == (replaced ? edited : before));
    // The cached alarm mark stays set even though the edited copy had it cleared.
    QVERIFY(record->alertDefinition->alertsActive);
    QCOMPARE(linkTexts(*record), links);
    // Device 101's list still contains the same record pointer.
    const auto& onDevice = *cachedDevice(101)->alertDefinitions;
    QVERIFY(std::find(onDevice.cbegin(), onDevice.cend(), record) != onDevice.cend());
}

// A definition no longer cached is still updated, linked and unlinked on the service.
void TestDeviceBlocAlertSaves::uncachedDefinitionIsStillUnlinked() {
    DeviceBloc& bloc = loadedBloc();
    auto edited = std::make_shared<AlertDefinitionModel>(*cachedRecord(502)->alertDefinition);
    // Empties the definitions cache, so the save finds no record to patch.
    bvxdata::bvxAlertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
    bloc.add(SubmitEditedAlertEvent{edited, {editorLink(301)}, {302}, reply()});
    waitForState(QStringLiteral("loaded"));
    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
    QCOMPARE(requestLines(), (QStringList{"PUT mobile/alerts/502", "PUT mobile/alertcontactlinks",
                                          "DELETE mobile/alertcontactlinks/502/302"}));
    // A save does not add an uncached definition back to the cache.
    QVERIFY(bvxdata::bvxAlertDefinitions->empty());
}

void TestDeviceBlocAlertSaves::newDefinitionIsCreatedAndCached_data() {
    QTest::addColumn<qint64>("deviceId");
    QTest::newRow("on a cached device") << qint64(101);
    // 999 is not among the cached devices.
    QTest::newRow("on a device not cached") << qint64(999);
}

void TestDeviceBlocAlertSaves::newDefinitionIsCreatedAndCached() {
    QFETCH(qint64, deviceId);
    DeviceBloc& bloc = loadedBloc();
    const size_t cachedBefore = bvxdata::bvxAlertDefinitions->size();
    const size_t onDeviceBefore = cachedDevice(101)->alertDefinitions->size();
    auto definition = std::make_shared<AlertDefinitionModel>();
    definition->id = 0;
    definition->accountId = demo::accountId;
    definition->name = QStringLiteral("Wet well low");
    definition->isActive = 1;
    definition->action = QStringLiteral("OnThreshold(0.0,>0.0,text,email)");
    definition->message = QStringLiteral("%devname% %val% %timestamp%");
    definition->locationId = 1;
    definition->timeThreshold = 30;
    definition->channelId = 1;
    definition->deviceId = deviceId;
    // Both contacts must come from the loaded cache for the body comparison below to be
    // meaningful.
    const std::vector<std::shared_ptr<AlertContactModel>> contacts{cachedContact(301), cachedContact(303)};
    QVERIFY(contacts[0] && contacts[1]);
    // Captured before the save, because the save writes the new id into the same object.
    const QString definitionBody = text(definition->toJson());
    bloc.add(SubmitNewAlertEvent{definition, contacts, demo::accountId, 1, 1, deviceId, reply()});
    waitForState(QStringLiteral("loaded"));

    QCOMPARE(_states, (QStringList{"refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{"saved"});
    QCOMPARE(requestLines(), QStringList{"POST mobile/alerts"});
    const json sent = bodyOf(QStringLiteral("POST mobile/alerts"));
    // The wrapper's keys must appear in exactly this order.
    QCOMPARE(keysOf(sent), (QStringList{"accountId", "alertDefinition", "alertContacts", "deviceId",
                                        "channelId", "locationId"}));
    // Compact dumps, so numbers compare as bare digits.
    QCOMPARE(text(sent["accountId"]), QStringLiteral("1"));
    QCOMPARE(text(sent["deviceId"]), QString::number(deviceId));
    QCOMPARE(text(sent["channelId"]), QStringLiteral("1"));
    QCOMPARE(text(sent["locationId"]), QStringLiteral("1"));
    QCOMPARE(keysOf(sent["alertDefinition"]), definitionKeys);
    QCOMPARE(text(sent["alertDefinition"]), definitionBody);
    QCOMPARE(sent["alertContacts"].size(), size_t(2));
    QCOMPARE(keysOf(sent["alertContacts"][0]), contactKeys);
    QCOMPARE(text(sent["alertContacts"][0]), text(contacts[0]->toJson()));
    QCOMPARE(text(sent["alertContacts"][1]), text(contacts[1]->toJson()));

    // The stand-in's first new id; the links as the client makes them.
    QCOMPARE(definition->id, std::optional<qint64>(520));
    QCOMPARE(bvxdata::bvxAlertDefinitions->size(), cachedBefore + 1);
    const std::shared_ptr<AlertDefinitionWithMetadataModel> record = bvxdata::bvxAlertDefinitions->back();
    QVERIFY(record->alertDefinition == definition);
    QVERIFY(record->alertHistory.empty());
    QCOMPARE(linkTexts(*record), (QStringList{"0:301", "0:303"}));
    const auto& onDevice = *cachedDevice(101)->alertDefinitions;
    // The record joins the device's list only when it belongs to cached device 101; for 999 it is
    // cached overall but attached to no device.
    QCOMPARE(onDevice.size(), onDeviceBefore + (deviceId == 101 ? 1 : 0));
    QCOMPARE(onDevice.back() == record, deviceId == 101);
}

void TestDeviceBlocAlertSaves::newDefinitionWithoutAUsableIdIsNotCached_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QString>("answer");
    // The save's own pair of states, then a reload's pair.
    const QStringList reload{"refreshing", "loaded", "refreshing", "loaded"};
    // The service took it: the editor closes, and the next read brings the definition.
    QTest::newRow("zero") << 200 << QByteArray("0") << reload << "saved";
    QTest::newRow("negative") << 200 << QByteArray("-4") << reload << "saved";
    QTest::newRow("a real") << 200 << QByteArray("7.0") << reload << "saved";
    QTest::newRow("a text") << 200 << QByteArray(R"("12")") << reload << "saved";
    QTest::newRow("null") << 200 << QByteArray("null") << reload << "saved";
    QTest::newRow("an object") << 200 << QByteArray(R"({"id":12})") << reload << "saved";
    QTest::newRow("no body") << 200 << QByteArray() << reload << "saved";
    // 2^63, one more than the largest qint64.
    QTest::newRow("beyond 64 bits") << 200 << QByteArray("9223372036854775808") << reload << "saved";
    // A failed POST gets a reply but no reload, so only one pair of states follows.
    QTest::newRow("a failed request")
        << 500 << QByteArray(R"({"error":"down"})") << QStringList{"refreshing", "loaded"}
        << "failed " + failureOf("POST mobile/alerts");
}

// Nothing with id 0 reaches the caches: an answer without an id brings a reload instead.
void TestDeviceBlocAlertSaves::newDefinitionWithoutAUsableIdIsNotCached() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, states);
    QFETCH(QString, answer);
    DeviceBloc& bloc = loadedBloc();
    // A 500 answer carries the route's name, so the expected failure text can name it.
    _server.setAnswer("POST", QStringLiteral("mobile/alerts"),
                      status == 200 ? jsonAnswer(status, body)
                                    : failingAnswer(QStringLiteral("POST mobile/alerts")));
    const size_t cachedBefore = bvxdata::bvxAlertDefinitions->size();
    auto definition = std::make_shared<AlertDefinitionModel>();
    definition->id = 0;
    definition->deviceId = 101;
    bloc.add(SubmitNewAlertEvent{definition, {cachedContact(301)}, demo::accountId, 1, 1, 101, reply()});
    // Waits for two "loaded" states when a reload follows, and for one otherwise.
    waitForState(QStringLiteral("loaded"), int(states.count(QStringLiteral("loaded"))));

    QCOMPARE(_states, states);
    QCOMPARE(_answers, QStringList{answer});
    // An unusable id leaves the definition at 0.
    QCOMPARE(definition->id, std::optional<qint64>(0));
    const bool reloaded = states.size() == 4;
    // The devices read appears only when the save was followed by a reload.
    QCOMPARE(requestLines().contains(QStringLiteral("GET mobile/devices/1")), reloaded);
    QCOMPARE(bvxdata::bvxAlertDefinitions->size(), cachedBefore);
    for (const auto& record : *bvxdata::bvxAlertDefinitions)
        QVERIFY(record->alertDefinition != definition && record->alertDefinition->id != 0);
    for (const auto& record : *cachedDevice(101)->alertDefinitions)
        QVERIFY(record->alertDefinition != definition);
}

void TestDeviceBlocAlertSaves::lostAnswerReloads_data() {
    QTest::addColumn<bool>("isNew");
    // The request whose connection is dropped; for the edit row it is the link PUT, after the
    // definition itself was taken.
    QTest::addColumn<QString>("dropping"); // "METHOD path" whose connection drops
    QTest::addColumn<QString>("answer");
    QTest::newRow("new definition") << true << "POST mobile/alerts"
                                    << "failed " + lostText;
    QTest::newRow("edited definition's links") << false << "PUT mobile/alertcontactlinks"
                                               << "failed " + contactsNotUpdatedPrefix + lostText;
}

// The change may have been made: the editor hears the failure and the page reads its records again, so
// that it shows what the service holds. A new definition is not cached under a guess, and its POST goes once.
void TestDeviceBlocAlertSaves::lostAnswerReloads() {
    QFETCH(bool, isNew);
    QFETCH(QString, dropping);
    QFETCH(QString, answer);
    DeviceBloc& bloc = loadedBloc();
    const size_t cachedBefore = bvxdata::bvxAlertDefinitions->size();
    _server.setAnswer(dropping.section(' ', 0, 0).toLatin1(), dropping.section(' ', 1), dropped());
    // A copy of 501; for the new row its id is cleared so that it is posted as a new definition.
    auto definition = std::make_shared<AlertDefinitionModel>(*cachedRecord(501)->alertDefinition);
    if (isNew) {
        definition->id = 0;
        bloc.add(SubmitNewAlertEvent{definition, {}, demo::accountId, 1, 1, 101, reply()});
    } else {
        bloc.add(SubmitEditedAlertEvent{definition, {editorLink(303)}, {}, reply()});
    }
    // The second "loaded" is the reload that follows the lost answer.
    waitForState(QStringLiteral("loaded"), 2);

    QCOMPARE(_states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    QCOMPARE(_answers, QStringList{answer});
    const QStringList sent = requestLines();
    if (isNew)
        QCOMPARE(sent.count(dropping), 1);
    for (const QString& read : {"GET mobile/devices/1", "GET locations/account/1", "GET mobile/alerts/1"})
        QCOMPARE(sent.count(read), 1);
    QCOMPARE(bvxdata::bvxAlertDefinitions->size(), cachedBefore);
    // A lost answer leaves the new definition at 0 and the edited one at 501.
    QCOMPARE(definition->id, std::optional<qint64>(isNew ? 0 : 501));
}

QTEST_GUILESS_MAIN(TestDeviceBlocAlertSaves)
#include "test_device_bloc_alert_saves.moc"
