/*
 * Checks the alert record types in both directions. Reading goes from JSON text through
 * JsonDocument::parse into each type's fromJson: the tests check the defaults for missing or null
 * keys and the exact FormatException message when a field has the wrong type. Writing goes through
 * toJson, and the key order and values are checked as compact text via written(). Fixture answers
 * come from the support helpers. readWith picks a record type by name, so one data table can cover
 * read failures across several types.
 */
#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_link_update_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_history_model.h"
#include "data/models/qrx_new_alert_definition_model.h"

#include <QtTest>

#include "support/fixtures.h"

namespace {

using json = nlohmann::ordered_json;

// Parsing and reading happen in one step. A parse failure and a read failure both leave as
// exceptions from here.
template <class Record> Record read(const QByteArray& text) {
    const JsonDocumentPointer document = JsonDocument::parse(text);
    return Record::fromJson(document->root());
}

// The record read is thrown away: only whether the read throws, and with which message, matters to
// the callers. An unknown name stops the whole run through qFatal instead of failing a single row.
void readWith(const QString& reader, const QByteArray& text) {
    if (reader == "definition")
        read<AlertDefinitionModel>(text);
    else if (reader == "history")
        read<AlertHistoryModel>(text);
    else if (reader == "contact")
        read<AlertContactModel>(text);
    else if (reader == "link")
        read<AlertContactLinkModel>(text);
    else
        qFatal("no reader %s", qPrintable(reader));
}

} // namespace

class TestAlertModels : public QObject {
    Q_OBJECT

private slots:
    void definitionDefaults_data();
    void definitionDefaults();
    void definitionWritesSixteenKeys();
    void historyAndLinks();
    void readFailures_data();
    void readFailures();
    void contactWritesSixKeysInOrder();
    void newDefinitionBody();
    void linkUpdateWritesItsOwnKeys();
    void metadataRecordStartsEmpty();
};

void TestAlertModels::definitionDefaults_data() {
    QTest::addColumn<QByteArray>("definition");
    // The expected keys come in written order. inactivityPeriod is given in some inputs but never
    // expected, because the written definition has no such key.
    QTest::addColumn<QString>("expected"); // the written keys with defaults
    // The defaults: missing keys become 0, timeThreshold becomes null and bitmask becomes 65535.
    QTest::newRow("keys missing")
        << QByteArray(R"({"id": 1})")
        << R"({"isActive":0,"historyId":0,"locationId":0,"repeat":0,"timeThreshold":null,)"
           R"("instantValue":0,"bitmask":65535})";
    // Explicit nulls give the same defaults as missing keys.
    QTest::newRow("keys null")
        << QByteArray(R"({"isActive": null, "historyId": null, "locationId": null,
                                                 "repeat": null, "timeThreshold": null, "instantValue": null,
                                                 "bitmask": null, "inactivityPeriod": null})")
        << R"({"isActive":0,"historyId":0,"locationId":0,"repeat":0,"timeThreshold":null,)"
           R"("instantValue":0,"bitmask":65535})";
    QTest::newRow("keys given")
        << QByteArray(R"({"isActive": 1, "historyId": 4, "locationId": 2, "repeat": 30,
                                                  "timeThreshold": 15, "instantValue": 1, "bitmask": 255,
                                                  "inactivityPeriod": 10})")
        << R"({"isActive":1,"historyId":4,"locationId":2,"repeat":30,"timeThreshold":15,)"
           R"("instantValue":1,"bitmask":255})";
}

void TestAlertModels::definitionDefaults() {
    QFETCH(QByteArray, definition);
    QFETCH(QString, expected);
    const json writtenDefinition = read<AlertDefinitionModel>(definition).toJson();
    const json wanted = json::parse(expected.toStdString());
    // Only the keys the row names are copied, in the row's order. ordered_json keeps insertion
    // order, so the text comparison does not depend on the full key order. at() throws if the
    // written JSON lacks a named key.
    json picked = json::object();
    for (const auto& [key, value] : wanted.items())
        picked[key] = writtenDefinition.at(key);
    QCOMPARE(written(picked), expected);
}

void TestAlertModels::definitionWritesSixteenKeys() {
    const JsonDocumentPointer answer = JsonDocument::parse(fixture("alerts", "alerts.json"));
    const AlertDefinitionModel definition =
        AlertDefinitionModel::fromJson(answer->root()["alertDefinitions"].at(0)["alertDefinition"].value());
    // The written output below carries isActive 1 while alertsActive reads false, so one does not
    // set the other here.
    QVERIFY(!definition.alertsActive);
    // Exactly sixteen keys, in fixed order. script and icon are written as null when the fixture
    // does not fill them.
    QCOMPARE(
        written(definition.toJson()),
        QStringLiteral(R"({"id":501,"accountId":1,"name":"Wet well high","isActive":1,)"
                       R"x("action":"OnThreshold(16.0,>0.5,text,email)","script":null,)x"
                       R"("message":"%devname% %val% %timestamp%","historyId":0,"locationId":1,"icon":null,)"
                       R"("repeat":30,"timeThreshold":5,"channelId":1,"instantValue":0,"deviceId":101,)"
                       R"("bitmask":255})"));
}

void TestAlertModels::historyAndLinks() {
    // The time has no zone, so it is read as local time. The missing clearReadingId defaults to 0.
    const AlertHistoryModel open =
        read<AlertHistoryModel>(R"({"id": 7, "alertDefinitionId": 5, "setReadingId": 9,
                                    "timeStamp": "2024-05-01T09:56:00"})");
    QCOMPARE(open.id, 7);
    QCOMPARE(open.clearReadingId, 0);
    QCOMPARE(open.timeStamp, QDateTime(QDate(2024, 5, 1), QTime(9, 56), Qt::LocalTime));
    // This record has no id, alertDefinitionId or setReadingId and still reads. The trailing Z
    // makes the time UTC.
    const AlertHistoryModel cleared =
        read<AlertHistoryModel>(R"({"clearReadingId": 912001, "timeStamp": "2024-05-01T09:56:00Z"})");
    QCOMPARE(cleared.clearReadingId, 912001);
    QCOMPARE(cleared.timeStamp.timeSpec(), Qt::UTC);

    const AlertContactLinkModel link =
        read<AlertContactLinkModel>(R"({"id": 11, "alertId": 5, "contactId": 301})");
    QCOMPARE(link.id, 11);
    QCOMPARE(link.contactId, 301);
}

void TestAlertModels::readFailures_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // timeStamp is the one history key whose absence or null fails the read.
    QTest::newRow("history without time")
        << "history" << QByteArray(R"({"id": 1, "clearReadingId": 0})") << R"(Field "timeStamp": missing)";
    QTest::newRow("history time null")
        << "history" << QByteArray(R"({"timeStamp": null})") << R"(Field "timeStamp": missing)";
    // A key of the wrong type fails even though leaving it out is allowed.
    QTest::newRow("history dropped key of the wrong type")
        << "history" << QByteArray(R"({"setReadingId": "9", "timeStamp": "2024-05-01T09:56:00Z"})")
        << R"(Field "setReadingId": expected a whole number, found a text)";
    // As with the plain readers, 255.0 is a real number and is refused where a whole one is
    // required.
    QTest::newRow("bitmask with a fraction")
        << "definition" << QByteArray(R"({"bitmask": 255.0})")
        << R"(Field "bitmask": expected a whole number, found a real number)";
    // inactivityPeriod is type-checked on reading even though it is not written back.
    QTest::newRow("inactivity period as text")
        << "definition" << QByteArray(R"({"inactivityPeriod": "5"})")
        << R"(Field "inactivityPeriod": expected a whole number, found a text)";
    QTest::newRow("action as a number") << "definition" << QByteArray(R"({"action": 1})")
                                        << R"(Field "action": expected a text, found a whole number)";
    QTest::newRow("contact cell as a number") << "contact" << QByteArray(R"({"cell": 5550100})")
                                              << R"(Field "cell": expected a text, found a whole number)";
    QTest::newRow("link alert id as text") << "link" << QByteArray(R"({"alertId": "5"})")
                                           << R"(Field "alertId": expected a whole number, found a text)";
}

void TestAlertModels::readFailures() {
    QFETCH(QString, reader);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    try {
        readWith(reader, text);
        // QFAIL records the failure and returns from the function, so it is not caught below.
        QFAIL("the read did not fail");
    } catch (const FormatException& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestAlertModels::contactWritesSixKeysInOrder() {
    const JsonDocumentPointer answer = JsonDocument::parse(fixture("alerts", "alerts.json"));
    // The second contact in the fixture. Its unset email, cell and userId are written as null.
    const AlertContactModel contact =
        AlertContactModel::fromJson(answer->root()["alertContacts"].at(1).value());
    QCOMPARE(
        written(contact.toJson()),
        QStringLiteral(
            R"({"id":302,"name":"Dana Whitfield","email":null,"cell":null,"accountId":1,"userId":null})"));
}

// Builds a new-definition body by hand, with a default definition and two contacts.
void TestAlertModels::newDefinitionBody() {
    QrxNewAlertDefinitionModel model;
    model.accountId = 1;
    model.alertDefinition = std::make_shared<AlertDefinitionModel>();
    model.alertDefinition->id = 0;
    model.alertDefinition->action = QStringLiteral("OnThreshold(0.0,>0.0)");
    for (qint64 id : {301, 302}) {
        auto contact = std::make_shared<AlertContactModel>();
        contact->id = id;
        contact->name = QStringLiteral("Contact %1").arg(id);
        model.alertContacts.push_back(contact);
    }
    model.deviceId = 101;
    model.channelId = 3;
    model.locationId = 2;

    const json body = model.toJson();
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    // The top-level keys come in this fixed order, regardless of the order the fields were set in.
    QCOMPARE(keys, QStringList({"accountId", "alertDefinition", "alertContacts", "deviceId", "channelId",
                                "locationId"}));
    // Even a mostly default definition is written with all sixteen keys.
    QCOMPARE(body["alertDefinition"].size(), size_t(16));
    QCOMPARE(body["alertContacts"].size(), size_t(2));
    // The contacts' accountId stays null: the body's own accountId of 1 is not copied into them.
    QCOMPARE(
        written(body["alertContacts"][1]),
        QStringLiteral(
            R"({"id":302,"name":"Contact 302","email":null,"cell":null,"accountId":null,"userId":null})"));
    // The channel is written as a bare number.
    QCOMPARE(written(body["channelId"]), QStringLiteral("3"));
}

void TestAlertModels::linkUpdateWritesItsOwnKeys() {
    AlertContactLinkUpdateModel update;
    update.alertId = 42;
    update.contacts = {3, 9};
    // Only the alert id and the contact ids are written, the ids as a plain number list.
    QCOMPARE(written(update.toJson()), QStringLiteral(R"({"alertId":42,"contacts":[3,9]})"));
}

void TestAlertModels::metadataRecordStartsEmpty() {
    const auto definition = std::make_shared<AlertDefinitionModel>();
    const AlertDefinitionWithMetadataModel record(definition);
    // QCOMPARE on shared pointers compares identity, so the record holds the very definition it
    // was given.
    QCOMPARE(record.alertDefinition, definition);
    QVERIFY(record.alertHistory.empty());
    QVERIFY(record.alertContacts.empty());
}

QTEST_GUILESS_MAIN(TestAlertModels)
#include "test_alert_models.moc"
