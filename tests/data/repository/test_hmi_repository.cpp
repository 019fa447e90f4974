#include "core/errors/exceptions.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/hmi_command_status.h"
#include "data/models/json_fields.h"
#include "data/repository/hmi_repository.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>
#include <ctime>
#include <set>

#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/fixtures.h"
#include "support/keychain_entry.h"
#include "support/secret_service_rerun.h"
#include "support/standin_answers.h"

namespace {

using json = nlohmann::ordered_json;

// Expected text once the API client has been reset. The tables reuse it, alone or behind a prefix.
const QString missingClient =
    QStringLiteral("Bad state: BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() first.");
// Prefix expected on failures from getCommandStatus and from getHmiTrendGraphs. The double space
// is part of the expected text.
const QString statusPrefix = QStringLiteral("Get command status failed at the API level.  Error message is ");

// Parses with ordered_json, so key order is kept and a dump() comparison with toJson() also checks
// field order. It throws if the body is not JSON.
json bodyOf(const StandinRequest& request) {
    return json::parse(request.body.toStdString());
}

// Fixed account, device and timestamp, so only widget, channel and value vary. 10:00 is local time
// in the UTC+2 test zone, and writeCommandSendsTheValuesInOrder expects it written out unchanged.
HmiWidgetValueModel command(qint64 widgetId, qint64 channelId, double value) {
    HmiWidgetValueModel model;
    model.widgetId = widgetId;
    model.accountId = 1;
    model.value = value;
    model.timestamp = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::LocalTime);
    model.deviceId = 102;
    model.channelId = channelId;
    return model;
}

// The id is left at its default; the save test finds it as -1 in the POST body, which sends
// saveHmi down its create path. It has one widget with an empty tag list.
std::shared_ptr<HmiModel> newHmi() {
    auto hmi = std::make_shared<HmiModel>();
    hmi->name = QStringLiteral("Booster");
    hmi->accountId = 1;
    hmi->iconName = QStringLiteral("solid pump");
    hmi->modifyRoleId = 2;
    hmi->editRoleId = 3;
    hmi->viewRoleId = 4;
    hmi->createdByUserId = 1;
    hmi->widgets.push_back(HmiWidgetModel::fromData(1, 101, -1, 1, 1, 20.0, 20.0, std::vector<TagModel>{},
                                                    QStringLiteral("Level"),
                                                    QStringLiteral("radial_gauge_1")));
    return hmi;
}

// Unsaved graph whose id saveGraphFailuresKeepTheId expects to stay -1, with one series on device
// 101, channel 2.
std::shared_ptr<SavedTrendGraphModel> newGraph() {
    auto graph = std::make_shared<SavedTrendGraphModel>();
    graph->name = QStringLiteral("Pressure");
    graph->accountId = 1;
    auto series = std::make_shared<TrendSeriesModel>();
    series->deviceId = 101;
    series->channelId = 2;
    series->color = QColor::fromRgba(0xFF2196F3);
    graph->seriesList.push_back(series);
    return graph;
}

} // namespace

class TestHmiRepository : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs once; init and cleanup wrap every test function and every data row, so
    // each row gets a fresh server and fresh storage.
    void initTestCase();
    void init();
    void cleanup();

    void getHmiListPushesTheListItKeeps();
    void streamBuffersListsUntilTheConsumerListens();
    void getHmiListFailuresLeaveTheListAndTheStream_data();
    void getHmiListFailuresLeaveTheListAndTheStream();
    void storedAccountIdMustBeDecimal_data();
    void storedAccountIdMustBeDecimal();
    void storageFailureArrivesUnwrapped();
    void saveHmiPostsThenPutsTheSameObject();
    void saveHmiFailuresAreWrappedTwice_data();
    void saveHmiFailuresAreWrappedTwice();
    void valueReads_data();
    void valueReads();
    void valueReadFailures_data();
    void valueReadFailures();
    void writeCommandSendsTheValuesInOrder();
    void commandCallsNeverThrow_data();
    void commandCallsNeverThrow();
    void getHmiTrendSendsThePeriodInUtc();
    void getHmiTrendFailures_data();
    void getHmiTrendFailures();
    void saveGraphWritesTheIdInPlace();
    void saveGraphFailuresKeepTheId_data();
    void saveGraphFailuresKeepTheId();
    void getHmiTrendGraphsHandsTheAnswerOn_data();
    void getHmiTrendGraphsHandsTheAnswerOn();
    void demoServesEveryCall();

private:
    // Installs one failure for the next call; the accepted fault strings are described in the
    // definition below.
    void answerWith(const QString& fault, const QByteArray& method, const QString& path);
    // Filters by path only, not by method.
    QList<StandinRequest> requestsTo(const QString& path) const;

    // Rebuilt in init, so answers and recorded requests never carry over between tests.
    std::unique_ptr<StandinServer> _standin;
    // Read once when the object is built. When true, init and cleanup skip the storage calls that
    // would fail.
    bool _withoutSecretService = runsWithoutSecretService();
};

// Test mode keeps QStandardPaths away from the user's real folders. TZ is then set to a fixed zone
// so every local-to-UTC conversion below has a known result.
void TestHmiRepository::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // A zone two hours ahead of UTC, without daylight saving.
    qputenv("TZ", "BVX-2");
    // The C library reads TZ again only on tzset. The QCOMPARE that follows confirms the offset of
    // 7200 seconds took effect before any test relies on it.
    tzset();
    QCOMPARE(QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime).offsetFromUtc(), 7200);
}

// listenOnLoopback returns the port, and zero means it did not bind. Account id 1 makes the list
// path "mobile/hmis/1", and "session-token" is the token the trend query expects.
void TestHmiRepository::init() {
    _standin = std::make_unique<StandinServer>();
    QVERIFY(_standin->listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(_standin->apiBaseUrl());
    if (_withoutSecretService)
        return;
    awaitTask(SecureStorageService::instance().saveToken(QStringLiteral("session-token")));
    awaitTask(SecureStorageService::instance().saveAccountId(1));
}

// The client is reset before the server is destroyed. deleteAll clears what init or a test wrote,
// so the next row starts from the values init stores.
void TestHmiRepository::cleanup() {
    BrenvoxApiClient::resetForTests();
    _standin.reset();
    if (!_withoutSecretService)
        awaitTask(SecureStorageService::instance().deleteAll());
}

// Fault grammar: "no client" drops the API client, so the call fails before any request. "dropped"
// closes the connection for that method and path. Anything else is "<status> <body>".
void TestHmiRepository::answerWith(const QString& fault, const QByteArray& method, const QString& path) {
    if (fault == "no client") {
        BrenvoxApiClient::resetForTests();
    } else if (fault == "dropped") {
        StandinAnswer dropped;
        dropped.dropConnection = true;
        _standin->setAnswer(method, path, dropped);
    } else {
        // "<status> <body>"
        const qsizetype space = fault.indexOf(' ');
        // "204 " gives status 204 and an empty body. R"(500 {"error":"boom"})" gives status 500
        // with body {"error":"boom"}.
        _standin->setAnswer(method, path, answer(fault.left(space).toInt(), fault.mid(space + 1).toUtf8()));
    }
}

// Used where a test counts calls to one endpoint without caring what else was requested.
QList<StandinRequest> TestHmiRepository::requestsTo(const QString& path) const {
    QList<StandinRequest> matching;
    for (const StandinRequest& request : _standin->requests()) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

// The fixture is edited before it is served, so the test can check how the repository reshapes
// what the server sends.
void TestHmiRepository::getHmiListPushesTheListItKeeps() {
    json hmis = json::parse(fixture("hmi", QStringLiteral("hmi_list.json")).toStdString());
    // 99 matches no HMI. The loop below still expects each widget's hmiId to equal its HMI's id,
    // so the repository must overwrite it.
    hmis[0]["widgets"][0]["hmiId"] = 99;                   // whatever the answer says
    hmis[0]["widgets"][0]["tags"][0]["enabled"] = nullptr; // null and missing become true
    _standin->setAnswer("GET", "mobile/hmis/1", answer(200, QByteArray::fromStdString(hmis.dump())));
    HmiRepository repository;
    std::vector<IHmiRepository::HmiList> received;
    // The listener is registered before the call, so the loaded list is pushed to it straight
    // away.
    repository.listenToHmiListStream(
        this, [&received](const IHmiRepository::HmiList& list) { received.push_back(list); });

    awaitTask(repository.getHmiList());

    QCOMPARE(_standin->requests().size(), 1);
    QCOMPARE(_standin->requests().first().method, "GET");
    QCOMPARE(_standin->requests().first().path, "mobile/hmis/1");
    QCOMPARE(received.size(), size_t(1));
    // Compares pointers: the pushed list is the very object kept in hmiList.
    QCOMPARE(received[0].get(), repository.hmiList.get());
    const auto& list = *repository.hmiList;
    QCOMPARE(list.size(), size_t(2));
    for (const auto& hmi : list) {
        for (const auto& widget : hmi->widgets)
            QCOMPARE(widget->hmiId, hmi->id);
    }
    const HmiWidgetModel& pump = *list[0]->widgets[0];
    QCOMPARE(pump.tags->at(0).enabled, true);                 // null
    QCOMPARE(pump.tags->at(1).enabled, false);                // false stays
    QCOMPARE(list[0]->widgets[1]->tags->at(0).enabled, true); // missing
    // An empty tag list stays empty, and a widget with no tag list keeps a null one.
    QVERIFY(list[0]->widgets[2]->tags->empty());
    QVERIFY(!list[0]->widgets[3]->tags); // no tag list: kept so, skipped by the walk
}

// Two lists are loaded before anyone listens. The first listener must receive both, oldest first,
// and after that each added list at once.
void TestHmiRepository::streamBuffersListsUntilTheConsumerListens() {
    _standin->setAnswer("GET", "mobile/hmis/1", answer(200, fixture("hmi", QStringLiteral("hmi_list.json"))));
    HmiRepository repository;
    awaitTask(repository.getHmiList());
    const IHmiRepository::HmiList first = repository.hmiList;
    _standin->setAnswer("GET", "mobile/hmis/1", answer(200, "[]"));
    awaitTask(repository.getHmiList());
    // A second load replaces the shared list object rather than refilling the old one.
    QVERIFY(repository.hmiList.get() != first.get());

    std::vector<IHmiRepository::HmiList> received;
    // A local QObject serves as the listener's context instead of the test object.
    QObject receiver;
    repository.listenToHmiListStream(
        &receiver, [&received](const IHmiRepository::HmiList& list) { received.push_back(list); });

    QCOMPARE(received.size(), size_t(2));
    QCOMPARE(received[0].get(), first.get());
    QCOMPARE(received[1].get(), repository.hmiList.get());
    QCOMPARE(received[0]->size(), size_t(2));
    QVERIFY(received[1]->empty());
    // Once listening, a list goes out as it is added: the object itself.
    auto added = bvxdata::makeList<HmiModel>();
    repository.addToHmiListStream(added);
    QCOMPARE(received.size(), size_t(3));
    QCOMPARE(received[2].get(), added.get());
    // One consumer per repository.
    QVERIFY_THROWS_EXCEPTION(StateError, repository.listenToHmiListStream(this, [](const auto&) {}));
}

// Each row pairs a fault with the full text getHmiList fails with. A 204 counts as a failure, and
// one bad HMI fails the whole list.
void TestHmiRepository::getHmiListFailuresLeaveTheListAndTheStream_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("204") << "204 "
                         << "Exception: Unkown error: HttpException: Get user failed with HTTP code 204";
    QTest::newRow("500")
        << R"(500 {"error":"boom"})"
        << "Exception: Unkown error: HTTP request failed [bad response]\nError: {\"error\":\"boom\"}";
    QTest::newRow("401") << "401 "
                         << "Exception: Unkown error: HTTP request failed [bad response]\n"
                            "Error: Authentication failed (401). Please log in again.";
    QTest::newRow("answer not a list")
        << "200 {}"
        << "Exception: Unkown error: FormatException: the answer: expected a list, found an object";
    QTest::newRow("second HMI without a name")
        << R"(200 [{"id": 1, "name": "A", "accountId": 1, "iconName": "", "tabColor": "0", "shadeColor": "0",
              "modifyRoleId": 0, "editRoleId": 0, "viewRoleId": 0, "createdByUserId": 0, "widgets": []},
              {"id": 2}])"
        << "Exception: Unkown error: FormatException: Field \"name\": missing";
    QTest::newRow("dropped connection") << "dropped"
                                        << "Exception: Unkown error: HTTP request failed [connection error]";
    QTest::newRow("no client") << "no client"
                               << "Exception: Unkown error: " + missingClient;
}

// A good list is loaded first and the fault installed afterwards. The failing call must leave the
// same list object with both HMIs, and push nothing more to the stream.
void TestHmiRepository::getHmiListFailuresLeaveTheListAndTheStream() {
    QFETCH(QString, fault);
    QFETCH(QString, text);
    _standin->setAnswer("GET", "mobile/hmis/1", answer(200, fixture("hmi", QStringLiteral("hmi_list.json"))));
    HmiRepository repository;
    int received = 0;
    repository.listenToHmiListStream(this, [&received](const auto&) { ++received; });
    awaitTask(repository.getHmiList());
    const IHmiRepository::HmiList before = repository.hmiList;
    // The fault goes in only after the first load; for "no client", the client reset hits only the
    // second call.
    answerWith(fault, "GET", "mobile/hmis/1");

    QCOMPARE(brenvoxFailureOf(repository.getHmiList()), text);
    QCOMPARE(repository.hmiList.get(), before.get());
    QCOMPARE(repository.hmiList->size(), size_t(2));
    QCOMPARE(received, 1);
}

// Raw texts stored as the account id. Each must be rejected before a request is made; the first
// two would otherwise reshape the "mobile/hmis/<id>" path.
void TestHmiRepository::storedAccountIdMustBeDecimal_data() {
    QTest::addColumn<QString>("stored"); // "<none>": nothing stored
    QTest::addColumn<QString>("text");
    const QString notDecimal = QStringLiteral(
        "Exception: Unkown error: FormatException: The stored account id is not a decimal integer");
    QTest::newRow("path segments") << "1/../../users" << notDecimal;
    QTest::newRow("query") << "1?token=x" << notDecimal;
    QTest::newRow("fraction") << "1.0" << notDecimal;
    QTest::newRow("empty") << "" << notDecimal;
    QTest::newRow("nothing stored")
        << "<none>"
        << "Exception: Unkown error: FormatException: No stored account id is stored";
}

void TestHmiRepository::storedAccountIdMustBeDecimal() {
    QFETCH(QString, stored);
    QFETCH(QString, text);
    // init stored account id 1, so storage is cleared first.
    awaitTask(SecureStorageService::instance().deleteAll());
    if (stored != "<none>")
        awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::accountIdKey), stored));
    HmiRepository repository;

    QCOMPARE(brenvoxFailureOf(repository.getHmiList()), text);
    // No request reaches the server, so validation happens before the URL is built.
    QVERIFY(_standin->requests().isEmpty());
}

// When a secret service is present, the test reruns itself in a process without one and returns.
// The checks run only in that rerun, where init stored nothing.
void TestHmiRepository::storageFailureArrivesUnwrapped() {
    if (!_withoutSecretService) {
        rerunWithoutSecretService(QStringLiteral("storageFailureArrivesUnwrapped"));
        return;
    }
    _standin->setAnswer("GET", "mobile/hmis/1", answer(200, fixture("hmi", QStringLiteral("hmi_list.json"))));
    HmiRepository repository;
    int received = 0;
    repository.listenToHmiListStream(this, [&received](const auto&) { ++received; });

    QString text;
    // The storage failure must come through as SecureStorageException, without the prefix
    // getHmiList puts on its other failures. Any other exception fails the test with its text.
    try {
        awaitTask(repository.getHmiList());
    } catch (const SecureStorageException& error) {
        text = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        QFAIL(qPrintable(QStringLiteral("not the storage failure: ") + QString::fromUtf8(error.what())));
    }
    // startsWith is used because the text after the key name comes from the storage backend.
    QVERIFY2(text.startsWith(QStringLiteral("Secure storage is unavailable: the session cannot be kept "
                                            "(could not read \"accountId\"")),
             qPrintable(text));
    QVERIFY(_standin->requests().isEmpty());
    // The list was empty before the call, stays empty, and nothing is pushed to the listener.
    QVERIFY(repository.hmiList->empty());
    QCOMPARE(received, 0);
}

// The first save, with id -1, posts to "hmi", and the answer 42 is written into the same object.
// The second save of that object puts to "hmi/42".
void TestHmiRepository::saveHmiPostsThenPutsTheSameObject() {
    _standin->setAnswer("POST", "hmi", answer(200, "42"));
    _standin->setAnswer("PUT", "hmi/42", answer(200));
    HmiRepository repository;
    const std::shared_ptr<HmiModel> hmi = newHmi();
    // Captured before saving, since the save changes the id; the POST body must match the object
    // as it was at id -1.
    const json created = hmi->toJson();

    QVERIFY(awaitTask(repository.saveHmi(hmi)));
    QCOMPARE(hmi->id, 42);
    hmi->name = QStringLiteral("Booster station");
    QVERIFY(awaitTask(repository.saveHmi(hmi)));

    const QList<StandinRequest> requests = _standin->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, "POST");
    QCOMPARE(requests[0].path, "hmi");
    QCOMPARE(bodyOf(requests[0]).dump(), created.dump());
    QCOMPARE(bodyOf(requests[0])["id"], json(-1));
    QCOMPARE(requests[1].method, "PUT");
    QCOMPARE(requests[1].path, "hmi/42");
    // The PUT body carries both the new name and the id the POST assigned.
    QCOMPARE(bodyOf(requests[1]).dump(), hmi->toJson().dump());
    QCOMPARE(bodyOf(requests[1])["id"], json(42));
}

// HTTP and format failures arrive under two "Exception: Error: " layers, and a missing client
// under one. The id column decides whether the POST or the PUT is failed.
void TestHmiRepository::saveHmiFailuresAreWrappedTwice_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    const QString twice = QStringLiteral("Exception: Error: Exception: Error: ");
    QTest::newRow("POST 204") << qint64(-1) << "204 "
                              << twice + "HttpException: Get user failed with HTTP code 204";
    // The POST answer must be a whole number: 42.5 is rejected as a real number, and "created" is
    // not JSON at all.
    QTest::newRow("POST answer with a fraction")
        << qint64(-1) << "200 42.5"
        << twice + "FormatException: the answer: expected a whole number, found a real number";
    QTest::newRow("POST answer not JSON")
        << qint64(-1) << "200 created" << twice + "FormatException: The answer is not JSON";
    QTest::newRow("POST dropped") << qint64(-1) << "dropped"
                                  << twice + "HTTP request failed [connection error]";
    QTest::newRow("PUT 201") << qint64(42) << "201 "
                             << twice + "HttpException: Get user failed with HTTP code 201";
    QTest::newRow("PUT 500") << qint64(42) << R"(500 {"error":"boom"})"
                             << twice + "HTTP request failed [bad response]\nError: {\"error\":\"boom\"}";
    QTest::newRow("no client, once") << qint64(42) << "no client"
                                     << "Exception: Error: " + missingClient;
}

void TestHmiRepository::saveHmiFailuresAreWrappedTwice() {
    QFETCH(qint64, id);
    QFETCH(QString, fault);
    QFETCH(QString, text);
    // -1 selects POST on "hmi"; 42 selects PUT on "hmi/42".
    answerWith(fault, id < 0 ? "POST" : "PUT",
               id < 0 ? QStringLiteral("hmi") : QStringLiteral("hmi/%1").arg(id));
    HmiRepository repository;
    const std::shared_ptr<HmiModel> hmi = newHmi();
    hmi->id = id;

    QCOMPARE(brenvoxFailureOf(repository.saveHmi(hmi)), text);
    // No failure changes the id, not even a POST whose answer could not be read.
    QCOMPARE(hmi->id, id);
}

// The same body serves both reads. Its second value has no accountId or deviceId and holds text,
// so those fields are optional and value can be a number or a string.
void TestHmiRepository::valueReads_data() {
    QTest::addColumn<bool>("trend");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    const QByteArray two = R"([{"widgetId": 1003, "accountId": 1, "value": 45.5,
        "timestamp": "2024-03-01T10:00:00Z", "deviceId": 102, "channelId": 3},
        {"widgetId": 1003, "value": "Open", "timestamp": "2024-03-01T10:00:01Z", "channelId": 1}])";
    QTest::newRow("live values") << false << "mobile/hmi/5/values" << two << 2;
    QTest::newRow("no live values") << false << "mobile/hmi/5/values" << QByteArray("[]") << 0;
    QTest::newRow("24-hour trend") << true << "mobile/hmi/5/widget/1003/trend" << two << 2;
}

void TestHmiRepository::valueReads() {
    QFETCH(bool, trend);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    _standin->setAnswer("GET", path, answer(200, body));
    HmiRepository repository;

    // Both calls are for HMI 5; the trend also names widget 1003, which appears in its path.
    const std::vector<HmiWidgetValueModel> values =
        awaitTask(trend ? repository.getHmi24HrTrend(5, 1003) : repository.getHmiValues(5));

    QCOMPARE(requestsTo(path).size(), 1);
    QCOMPARE(int(values.size()), count);
    if (count > 0) {
        // Values come back in the order the answer lists them.
        QCOMPARE(values[0].channelId, 3);
        QCOMPARE(values[0].value.toDouble(), 45.5);
        QCOMPARE(values[1].value.toString(), "Open");
    }
}

// The 204 text differs between the two reads. A widgetId of 7.0 is refused as a real number even
// though its value is whole.
void TestHmiRepository::valueReadFailures_data() {
    QTest::addColumn<bool>("trend");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("values 204")
        << false << "204 "
        << "Exception: Error: HttpException: Get hmi values failed with HTTP code 204";
    QTest::newRow("trend 204") << true << "204 "
                               << "Exception: Error: HttpException: Get user failed with HTTP code 204";
    QTest::newRow("widget id with a fraction")
        << false << R"(200 [{"widgetId": 7.0, "timestamp": "2024-03-01T10:00:00Z"}])"
        << "Exception: Error: FormatException: Field \"widgetId\": expected a whole number, found a real "
           "number";
    QTest::newRow("value without timestamp")
        << true << R"(200 [{"widgetId": 7}])"
        << "Exception: Error: FormatException: Field \"timestamp\": missing";
    QTest::newRow("answer not a list")
        << false << R"(200 {"widgetId": 7})"
        << "Exception: Error: FormatException: the answer: expected a list, found an object";
    QTest::newRow("no client") << true << "no client"
                               << "Exception: Error: " + missingClient;
}

void TestHmiRepository::valueReadFailures() {
    QFETCH(bool, trend);
    QFETCH(QString, fault);
    QFETCH(QString, text);
    answerWith(fault, "GET",
               trend ? QStringLiteral("mobile/hmi/5/widget/1003/trend")
                     : QStringLiteral("mobile/hmi/5/values"));
    HmiRepository repository;

    QCOMPARE(brenvoxFailureOf(trend ? repository.getHmi24HrTrend(5, 1003) : repository.getHmiValues(5)),
             text);
}

// Three values are posted as one JSON array in the given order. The answer's ids are handed back
// as the raw body text, with success and an empty message.
void TestHmiRepository::writeCommandSendsTheValuesInOrder() {
    _standin->setAnswer("POST", "hmi/command", answer(200, "[5001,5002,5003]"));
    HmiRepository repository;
    const std::vector<HmiWidgetValueModel> values = {command(1003, 1, 1.0), command(1003, 3, 45.5),
                                                     command(1003, 4, 2.0)};

    const ApiResult result = QCoro::waitFor(repository.writeCommand(values));

    QVERIFY(result.success);
    QCOMPARE(result.response.message, "");
    // decodedBodyText turns the response data back into the body text.
    QCOMPARE(decodedBodyText(result.response.data), "[5001,5002,5003]");
    const QList<StandinRequest> requests = requestsTo(QStringLiteral("hmi/command"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, "POST");
    const json body = bodyOf(requests[0]);
    QCOMPARE(body.size(), size_t(3));
    for (size_t index = 0; index < values.size(); ++index)
        QCOMPARE(body[index].dump(), values[index].toJson().dump());
    // The timestamp is written as local wall time with no zone: 10:00 local stays 10:00 and does
    // not become 08:00 UTC.
    QCOMPARE(body[1]["timestamp"], json("2024-03-01 10:00:00.000")); // local time, no Z
}

// Both calls return an ApiResult with success false and a message instead of throwing. status true
// means getCommandStatus(5001), a GET on "hmi/command/5001"; false means a POST of one value to
// "hmi/command".
void TestHmiRepository::commandCallsNeverThrow_data() {
    QTest::addColumn<bool>("status"); // getCommandStatus, else writeCommand
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("data");
    QTest::newRow("status read") << true << "200 2" << true << ""
                                 << "2";
    // A 204 message has no prefix, while the 500 and no-client rows do.
    QTest::newRow("status 204") << true << "204 " << false << "Get command status failed with HTTP code 204"
                                << "";
    QTest::newRow("status 500") << true << R"(500 {"error":"boom"})" << false
                                << statusPrefix +
                                       "HTTP request failed [bad response]\nError: {\"error\":\"boom\"}"
                                << "";
    QTest::newRow("status without client")
        << true << "no client" << false << statusPrefix + missingClient << "";
    // 201 is a failure even with a body.
    QTest::newRow("write 201") << false << "201 [1]" << false << "Write command failed with HTTP code 201"
                               << "";
    QTest::newRow("write dropped") << false << "dropped" << false << "HTTP request failed [connection error]"
                                   << "";
    QTest::newRow("write without client") << false << "no client" << false << missingClient << "";
}

void TestHmiRepository::commandCallsNeverThrow() {
    QFETCH(bool, status);
    QFETCH(QString, fault);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(QString, data);
    answerWith(fault, status ? "GET" : "POST",
               status ? QStringLiteral("hmi/command/5001") : QStringLiteral("hmi/command"));
    HmiRepository repository;

    const ApiResult result = QCoro::waitFor(status ? repository.getCommandStatus(5001)
                                                   : repository.writeCommand({command(1003, 1, 1.0)}));

    QCOMPARE(result.success, success);
    QCOMPARE(result.response.message, message);
    // Failures carry no body text, so an absent text becomes empty and matches the "" in those
    // rows.
    QCOMPARE(decodedBodyText(result.response.data).value_or(QString()), data);
    if (success)
        QCOMPARE(hmiCommandStatusFromJson(result.response.json()->root()), HmiCommandStatus::acknowledged);
}

// The start is local midnight in UTC+2, sent as 2024-02-29T22:00:00.000Z. The end is already UTC
// and stays 12:30Z. The query also carries a sample count of 1000, Mean aggregation and the stored
// token.
void TestHmiRepository::getHmiTrendSendsThePeriodInUtc() {
    _standin->setAnswer("GET", "device/12/channel/3/trend/",
                        answer(200, R"({"channelNumber": 3, "channelData": []})"));
    HmiRepository repository;
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime); // UTC+2 here
    const QDateTime end(QDate(2024, 3, 1), QTime(12, 30), Qt::UTC);

    const TrendSeriesResult result = QCoro::waitFor(repository.getHmiTrend(12, 3, start, end));

    QVERIFY(result.success);
    QCOMPARE(result.response.message, "");
    // The answer names only the channel, so deviceId 12 must come from the call's argument.
    QCOMPARE(result.series->deviceId, 12);
    QCOMPARE(result.series->channelNumber, 3);
    QVERIFY(result.series->channelData.empty());
    const QList<StandinRequest> requests = _standin->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].path, "device/12/channel/3/trend/");
    const QList<std::pair<QString, QString>> expected = {
        {"selectedPeriod.DateStart", "2024-02-29T22:00:00.000Z"},
        {"selectedPeriod.DateEnd", "2024-03-01T12:30:00.000Z"},
        {"maxSampleCount", "1000"},
        {"trendAgg", "Mean"},
        {"token", "session-token"}};
    // The list comparison checks the order of the query items as well as their values.
    QCOMPARE(requests[0].query.queryItems(QUrl::FullyDecoded), expected);
}

// Failure messages here carry an "Error: " prefix except the 204 one. A missing channelNumber, or
// one sample without a timestamp, fails the whole result.
void TestHmiRepository::getHmiTrendFailures_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("204") << "204 "
                         << "Get trend failed with HTTP code 204";
    QTest::newRow("404") << R"(404 {"error":"no channel"})"
                         << "Error: HTTP request failed [bad response]\nError: {\"error\":\"no channel\"}";
    QTest::newRow("no channel number") << R"(200 {"channelData": []})"
                                       << "Error: FormatException: Field \"channelNumber\": missing";
    QTest::newRow("sample without timestamp")
        << R"(200 {"channelNumber": 3, "channelData": [{"value": 1.0}]})"
        << "Error: FormatException: Field \"timestamp\": missing";
    QTest::newRow("no client") << "no client"
                               << "Error: " + missingClient;
}

void TestHmiRepository::getHmiTrendFailures() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    answerWith(fault, "GET", QStringLiteral("device/12/channel/3/trend/"));
    HmiRepository repository;
    // The period is taken from the clock because these failures do not depend on it.
    const QDateTime now = QDateTime::currentDateTime();

    const TrendSeriesResult result = QCoro::waitFor(repository.getHmiTrend(12, 3, now.addDays(-1), now));

    QVERIFY(!result.success);
    QCOMPARE(result.response.message, message);
    // No series is returned on failure.
    QVERIFY(!result.series);
}

// A new graph is posted, and the answer 57 is written into it. The response carries no data
// (monostate).
void TestHmiRepository::saveGraphWritesTheIdInPlace() {
    _standin->setAnswer("POST", "hmitrend", answer(200, "57"));
    HmiRepository repository;
    const std::shared_ptr<SavedTrendGraphModel> graph = newGraph();
    const json created = graph->toJson();

    const ApiResult first = QCoro::waitFor(repository.saveGraph(graph));
    QVERIFY(first.success);
    QCOMPARE(first.response.message, "");
    QVERIFY(std::holds_alternative<std::monostate>(first.response.data));
    QCOMPARE(graph->id, 57);
    // A graph with an id is sent with POST too.
    _standin->setAnswer("POST", "hmitrend", answer(200, "58"));
    QVERIFY(QCoro::waitFor(repository.saveGraph(graph)).success);

    const QList<StandinRequest> requests = _standin->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, "POST");
    QCOMPARE(requests[0].path, "hmitrend");
    QCOMPARE(bodyOf(requests[0]).dump(), created.dump());
    QCOMPARE(bodyOf(requests[0])["id"], json(-1));
    QCOMPARE(requests[1].method, "POST");
    // The second POST still carries 57, and only afterwards is the answer 58 written into the
    // graph.
    QCOMPARE(bodyOf(requests[1])["id"], json(57));
    QCOMPARE(graph->id, 58);
}

// The graph save answer must be a JSON integer; the string "57" is refused as text.
void TestHmiRepository::saveGraphFailuresKeepTheId_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("204") << "204 "
                         << "Get user failed with HTTP code 204";
    QTest::newRow("answer not an integer")
        << R"(200 "57")"
        << "Error: FormatException: the answer: expected a whole number, found a text";
    QTest::newRow("dropped") << "dropped"
                             << "Error: HTTP request failed [connection error]";
    QTest::newRow("no client") << "no client"
                               << "Error: " + missingClient;
}

void TestHmiRepository::saveGraphFailuresKeepTheId() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    answerWith(fault, "POST", QStringLiteral("hmitrend"));
    HmiRepository repository;
    const std::shared_ptr<SavedTrendGraphModel> graph = newGraph();

    const ApiResult result = QCoro::waitFor(repository.saveGraph(graph));

    QVERIFY(!result.success);
    QCOMPARE(result.response.message, message);
    // The graph keeps id -1 on every failure.
    QCOMPARE(graph->id, -1);
}

// The 200 row serves the fixture as re-serialized by JsonDocument, so the body text can be
// compared exactly. Failures get the same prefix as getCommandStatus.
void TestHmiRepository::getHmiTrendGraphsHandsTheAnswerOn_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::newRow("200") << "200 " + JsonDocument::parse(fixture("hmi", "saved_graphs.json"))->text() << true
                         << "";
    QTest::newRow("204") << "204 " << false
                         << statusPrefix + "HttpException: Get user failed with HTTP code 204";
    QTest::newRow("dropped") << "dropped" << false << statusPrefix + "HTTP request failed [connection error]";
    QTest::newRow("no client") << "no client" << false << statusPrefix + missingClient;
}

void TestHmiRepository::getHmiTrendGraphsHandsTheAnswerOn() {
    QFETCH(QString, fault);
    QFETCH(bool, success);
    QFETCH(QString, message);
    answerWith(fault, "GET", QStringLiteral("hmi/savedtrends/7"));
    HmiRepository repository;

    const ApiResult result = QCoro::waitFor(repository.getHmiTrendGraphs(7));

    QCOMPARE(result.success, success);
    QCOMPARE(result.response.message, message);
    if (success) {
        QCOMPARE(requestsTo(QStringLiteral("hmi/savedtrends/7")).size(), 1);
        // mid(4) strips "200 ", leaving the served body; the result must hand on that text
        // unchanged.
        QCOMPARE(decodedBodyText(result.response.data), fault.mid(4));
        // Every graph in the answer must parse, and each must carry account 1.
        for (JsonValue graph : asArray(result.response.json()->root(), "the answer"))
            QCOMPARE(SavedTrendGraphModel::fromJson(graph)->accountId, 1);
    }
}

void TestHmiRepository::demoServesEveryCall() {
    demo::installHmis(*_standin);
    HmiRepository repository;
    awaitTask(repository.getHmiList());
    const auto& hmis = *repository.hmiList;
    QVERIFY(hmis.size() >= 3);
    std::set<QString> types;
    std::shared_ptr<HmiWidgetModel> tank;
    for (const auto& hmi : hmis) {
        for (const auto& widget : hmi->widgets) {
            types.insert(*widget->type);
            // Keeps the first tank widget found, for the 24-hour trend read below.
            if (widget->type == "tank_graph_1" && !tank)
                tank = widget;
        }
    }
    // The demo must cover exactly these six widget types.
    QCOMPARE(types, (std::set<QString>{"radial_gauge_1", "text_box_1", "led_1", "linear_gauge_1",
                                       "tank_graph_1", "pump_controller_1"}));

    // Live values move a little on every read.
    const qint64 hmiId = hmis[0]->id;
    const std::vector<HmiWidgetValueModel> first = awaitTask(repository.getHmiValues(hmiId));
    const std::vector<HmiWidgetValueModel> second = awaitTask(repository.getHmiValues(hmiId));
    QVERIFY(!first.empty());
    QCOMPARE(first.size(), second.size());
    bool moved = false;
    // Becomes true if any value differs between the two reads.
    for (size_t index = 0; index < first.size(); ++index)
        moved = moved || first[index].value != second[index].value;
    QVERIFY(moved);

    const std::vector<HmiWidgetValueModel> day =
        awaitTask(repository.getHmi24HrTrend(*tank->hmiId, *tank->id));
    // At least 96 samples, spanning at least 23 hours (82800 seconds) from first to last.
    QVERIFY(day.size() >= 96);
    QVERIFY(day.front().timestamp.secsTo(day.back().timestamp) >= 23 * 3600);

    // A command is in flight first and then acknowledged.
    const ApiResult written = QCoro::waitFor(repository.writeCommand({command(1003, 1, 1.0)}));
    QVERIFY(written.success);
    // The command id is the first element of the array in the answer. "ids" only names the value
    // in any format error.
    const qint64 commandId = asInteger(asArray(written.response.json()->root(), "ids").at(0), "id");
    // The same id is read twice and must be in flight first, then acknowledged, so the order of
    // these two calls matters.
    const ApiResult inFlight = QCoro::waitFor(repository.getCommandStatus(commandId));
    const ApiResult acknowledged = QCoro::waitFor(repository.getCommandStatus(commandId));
    QCOMPARE(hmiCommandStatusFromJson(inFlight.response.json()->root()), HmiCommandStatus::inflight);
    QCOMPARE(hmiCommandStatusFromJson(acknowledged.response.json()->root()), HmiCommandStatus::acknowledged);

    // Saved graphs read as records, and their series over the last day.
    const ApiResult graphs = QCoro::waitFor(repository.getHmiTrendGraphs(demo::accountId));
    QVERIFY(graphs.success);
    const std::shared_ptr<SavedTrendGraphModel> graph =
        SavedTrendGraphModel::fromJson(asArray(graphs.response.json()->root(), "graphs").at(0));
    const std::shared_ptr<TrendSeriesModel> series = graph->seriesList.at(0);
    const QDateTime now = QDateTime::currentDateTime();
    const TrendSeriesResult samples =
        QCoro::waitFor(repository.getHmiTrend(series->deviceId, series->channelId, now.addDays(-1), now));
    QVERIFY(samples.success);
    QCOMPARE(samples.series->channelNumber, series->channelId);
    QVERIFY(samples.series->channelData.size() > 100);
    const std::shared_ptr<SavedTrendGraphModel> saved = newGraph();
    QVERIFY(QCoro::waitFor(repository.saveGraph(saved)).success);
    QVERIFY(saved->id > 0);

    // A new HMI gets an id and comes back with the list; a second save updates it.
    const std::shared_ptr<HmiModel> created = newHmi();
    QVERIFY(awaitTask(repository.saveHmi(created)));
    QVERIFY(created->id > 0);
    created->name = QStringLiteral("Renamed");
    QVERIFY(awaitTask(repository.saveHmi(created)));
    awaitTask(repository.getHmiList());
    // Creating and then renaming adds one HMI, not two, and the renamed one comes last in the
    // list.
    QCOMPARE(repository.hmiList->size(), hmis.size() + 1);
    QCOMPARE(repository.hmiList->back()->name, "Renamed");
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHmiRepository)
#include "test_hmi_repository.moc"
