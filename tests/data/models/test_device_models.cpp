/*
 * Tests the JSON records on the device side: channels, devices, snoozes, locations, flow meter
 * data, values and the edit-device payload, plus the rules that decide whether a device addresses
 * channels by slot text or by id. Input text is parsed into a JsonDocument whose root goes to a
 * record's fromJson, and the toJson output is compared with fixtures or inline JSON, either as
 * written text or key by key. Failure rows run through one dispatcher so that every reader's
 * FormatException message fits in a single table. Addressing tests walk part numbers through each
 * named place and look channels up on a small device.
 */
#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/channel_addressing.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/edit_device_view_model.h"
#include "data/models/flow_meter_data_model.h"
#include "data/models/location_model.h"
#include "data/models/value_model.h"

#include <QtTest>
#include <functional>

#include "support/fixtures.h"

// These registrations let optional texts and optional numbers travel through QTest table columns.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using json = nlohmann::ordered_json;

// Keeps the parsed text alive while the record reads it.
template <class Record> Record read(const QByteArray& text) {
    const JsonDocumentPointer document = JsonDocument::parse(text);
    // The record is returned by value and is used after the document is gone, so fromJson must
    // have copied what it needs.
    return Record::fromJson(document->root());
}

// Values are read with fromValueObject rather than fromJson, but the document is kept alive the
// same way.
ValueModel readValue(const QByteArray& text) {
    const JsonDocumentPointer document = JsonDocument::parse(text);
    return ValueModel::fromValueObject(document->root());
}

// Every reader by name, so that one table can hold the failures of all of them.
void readWith(const QString& reader, const QByteArray& text) {
    // An unknown reader name stops the whole run through qFatal, so a misspelt name in the table
    // cannot pass silently.
    const JsonDocumentPointer document = JsonDocument::parse(text);
    const JsonValue root = document->root();
    if (reader == "channel")
        ChannelModel::fromJson(root);
    else if (reader == "device")
        DeviceModel::fromJson(root);
    else if (reader == "snooze")
        DeviceSnoozesDTO::fromJson(root);
    else if (reader == "location")
        LocationModel::fromJson(root);
    else if (reader == "flow meter")
        FlowMeterDataModel::fromJson(root);
    else if (reader == "value")
        ValueModel::fromValueObject(root);
    else
        qFatal("no reader %s", qPrintable(reader));
}

// Builds a channel with just an id and slot text set, which is all the addressing tests below give
// it.
ChannelModel channelWith(std::optional<qint64> id, std::optional<QString> slot) {
    ChannelModel channel;
    channel.id = id;
    channel.channelId = std::move(slot);
    return channel;
}

} // namespace

class TestDeviceModels : public QObject {
    Q_OBJECT

private slots:
    void channelFixtureReadsAndWritesBack();
    void channelsAreAlikeOnlyWhenEveryFieldIs();
    void channelFields_data();
    void channelFields();
    void channelWithoutOptionsOrFlags();
    void deviceListReadsOptionsWithBothKeyCases();
    void readFailures_data();
    void readFailures();
    void deviceDefaultsAndLists();
    void locationAcceptsAnyNumberAndKeepsIdAndName();
    void flowMeterReadsIntegralTotalsAndWritesIdAndName();
    void valueObjectTimes();
    void editDeviceWritesAllNineKeys_data();
    void editDeviceWritesAllNineKeys();
    void snoozeTimes_data();
    void snoozeTimes();
    void slotAddressingByPlace_data();
    void slotAddressingByPlace();
    void slotNumbers_data();
    void slotNumbers();
    void findChannelByPlace();
};

// A channel read again may stand for the one read before only when no field the service sent differs:
// each key of the full fixture changed alone makes the two unlike.
void TestDeviceModels::channelsAreAlikeOnlyWhenEveryFieldIs() {
    const QByteArray text = fixture("devices", "channel_full.json");
    const ChannelModel original = read<ChannelModel>(text);
    ChannelModel marked = read<ChannelModel>(text);
    // alertsActive is set here after reading, and readsAlike must ignore it, so that only fields
    // the service sent count.
    marked.alertsActive = true;
    QVERIFY(marked.readsAlike(original));

    // The fixture is parsed a second time with nlohmann, so that each key can be changed on its
    // own and written back as text.
    const nlohmann::ordered_json full = nlohmann::ordered_json::parse(text.toStdString());
    for (const auto& [key, value] : full.items()) {
        nlohmann::ordered_json changed = full;
        nlohmann::ordered_json& field = changed[key];
        // Each JSON type gets its own change: booleans flip, integers gain 1, reals gain 0.5, and
        // texts get a "1" appended, except "0", which becomes "1". Nulls become a text,
        // selectionOptions gets its first label changed, and other lists get a 7 appended. read()
        // is not expected to throw, so every changed record must still read.
        if (value.is_boolean())
            field = !value.get<bool>();
        else if (value.is_number_integer())
            field = value.get<qint64>() + 1;
        else if (value.is_number())
            field = value.get<double>() + 0.5;
        else if (value.is_string())
            field = value.get<std::string>() == "0" ? "1" : value.get<std::string>() + "1";
        else if (value.is_null())
            field = "x";
        else if (key == "selectionOptions")
            field[0]["label"] = "Other";
        else
            field.push_back(7);
        // ordered_json keeps insertion order, so dump() writes the changed object with its keys in
        // the fixture's order.
        const ChannelModel other = read<ChannelModel>(QByteArray::fromStdString(changed.dump()));
        QVERIFY2(!other.readsAlike(original), key.c_str());
    }
    // Numbers to the bit: -0 is written apart from 0.
    nlohmann::ordered_json negativeZero = full;
    // -0.0 and 0.0 compare equal as doubles, so this pair shows that readsAlike tells real fields
    // apart by their bits.
    negativeZero["gain"] = -0.0;
    nlohmann::ordered_json zero = full;
    zero["gain"] = 0.0;
    QVERIFY(!read<ChannelModel>(QByteArray::fromStdString(negativeZero.dump()))
                 .readsAlike(read<ChannelModel>(QByteArray::fromStdString(zero.dump()))));
}

void TestDeviceModels::channelFixtureReadsAndWritesBack() {
    const ChannelModel channel = read<ChannelModel>(fixture("devices", "channel_full.json"));

    QCOMPARE(channel.rangeMin, 0.0);
    QCOMPARE(channel.rangeMax, 150.0);
    QCOMPARE(channel.offset, -2.0);
    QCOMPARE(channel.injectionTarget, 35.0);
    // selectionOptions is read into a list of options even though, as the written fixture shows,
    // it is not written back.
    QCOMPARE(channel.selectionOptions->size(), size_t(2));
    QCOMPARE(channel.selectionOptions->at(1).label, QStringLiteral("On"));
    QCOMPARE(channel.alertsActiveOnChannel, true);
    QCOMPARE(channel.activeAlertIds, std::optional(std::vector<qint64>{501, 503}));
    // alertsActive stays false after reading, whatever the fixture holds.
    QVERIFY(!channel.alertsActive);
    // Every written key in table order; options, stored flags and id lists are not written.
    QCOMPARE(written(channel.toJson()),
             QString::fromUtf8(fixture("devices", "channel_full_written.json")).trimmed());
}

void TestDeviceModels::channelFields_data() {
    QTest::addColumn<QByteArray>("channel");
    QTest::addColumn<QByteArray>("expected"); // the written keys to compare
    // Ranges are accepted as text or as a number and are written as text in number form, so "0"
    // and 100 come out as "0.0" and "100.0".
    QTest::newRow("range text and number") << QByteArray(R"({"rangeMin": "0", "rangeMax": 100})")
                                           << QByteArray(R"({"rangeMin": "0.0", "rangeMax": "100.0"})");
    // Range texts are trimmed and may carry a sign, a leading dot or an exponent, so " -2.5e1 "
    // reads as -25.
    QTest::newRow("range texts with blanks, sign and exponent")
        << QByteArray(R"({"rangeMin": " -2.5e1 ", "rangeMax": "+.5"})")
        << QByteArray(R"({"rangeMin": "-25.0", "rangeMax": "0.5"})");
    // Written ranges use the shortest text that reads back as the same double, with ".0" added to
    // whole numbers.
    QTest::newRow("ranges in shortest form") << QByteArray(R"({"rangeMin": 0.1, "rangeMax": 1234.5678})")
                                             << QByteArray(R"({"rangeMin": "0.1", "rangeMax": "1234.5678"})");
    // Exponent form is used below 1e-6 and from 1e21 upward, with a + before a positive exponent.
    QTest::newRow("ranges in exponent form") << QByteArray(R"({"rangeMin": 1e-7, "rangeMax": 1e21})")
                                             << QByteArray(R"({"rangeMin": "1e-7", "rangeMax": "1e+21"})");
    // From 1e-6 up to values below 1e21 the plain form is used, however many zeros it takes.
    QTest::newRow("small range in plain form")
        << QByteArray(R"({"rangeMin": 0.000001, "rangeMax": 2.5e20})")
        << QByteArray(R"({"rangeMin": "0.000001", "rangeMax": "250000000000000000000.0"})");
    // A null range and a missing one are both written as null.
    QTest::newRow("null ranges") << QByteArray(R"({"rangeMin": null})")
                                 << QByteArray(R"({"rangeMin": null, "rangeMax": null})");
    QTest::newRow("address text and slave number")
        << QByteArray(R"({"startAddress": "40001", "slaveId": 2})")
        << QByteArray(R"({"startAddress": "40001", "slaveId": "2"})");
    // The slave id is read only when a start address is present and not null. Otherwise it is
    // written as null, even though a slave id was sent.
    QTest::newRow("no start address: the slave id is not read")
        << QByteArray(R"({"slaveId": 2})") << QByteArray(R"({"startAddress": null, "slaveId": null})");
    QTest::newRow("null start address: the slave id is not read")
        << QByteArray(R"({"startAddress": null, "slaveId": 2})")
        << QByteArray(R"({"startAddress": null, "slaveId": null})");
    // An address text that holds no whole number becomes null but still lets the slave id be read.
    // The slave id may come as text or as a number and is written as text.
    QTest::newRow("address holding no number still lets the slave id be read")
        << QByteArray(R"({"startAddress": "4000.5", "slaveId": "7"})")
        << QByteArray(R"({"startAddress": null, "slaveId": "7"})");
    // A real-number address or a boolean slave id is not an error, unlike the type failures in
    // readFailures_data; both are written as null.
    QTest::newRow("address and slave of other types read as null")
        << QByteArray(R"({"startAddress": 40001.0, "slaveId": true})")
        << QByteArray(R"({"startAddress": null, "slaveId": null})");
    // The address must fit in a qint64, and a longer one is written as null rather than failing
    // the read.
    QTest::newRow("address beyond 64 bits") << QByteArray(R"({"startAddress": "99999999999999999999"})")
                                            << QByteArray(R"({"startAddress": null})");
    // Real fields accept integral JSON numbers and write them back as reals.
    QTest::newRow("integral reals read as reals")
        << QByteArray(R"({"gain": 2, "offset": 0, "specificGravity": 1, "injectionTarget": 35})")
        << QByteArray(R"({"gain": 2.0, "offset": 0.0, "specificGravity": 1.0, "injectionTarget": 35.0})");
}

void TestDeviceModels::channelFields() {
    QFETCH(QByteArray, channel);
    QFETCH(QByteArray, expected);
    // Only the keys listed in the expected row are compared, so each row names just the fields it
    // tests.
    const json written = read<ChannelModel>(channel).toJson();
    const json wanted = json::parse(expected.toStdString());
    for (const auto& [key, value] : wanted.items())
        QCOMPARE(QString::fromStdString(written.at(key).dump()), QString::fromStdString(value.dump()));
}

void TestDeviceModels::channelWithoutOptionsOrFlags() {
    // A null selectionOptions and a missing one both read as an empty list rather than an absent
    // one, so the tests can dereference it.
    const ChannelModel channel = read<ChannelModel>(R"({"id": 5, "selectionOptions": null})");
    QVERIFY(channel.selectionOptions);
    QVERIFY(channel.selectionOptions->empty());
    QVERIFY(!channel.alertsActive);
    QVERIFY(!read<ChannelModel>(R"({"id": 5})").selectionOptions->size());
}

void TestDeviceModels::deviceListReadsOptionsWithBothKeyCases() {
    // Both key cases are present. The lower-case keys supply the option, while "Value" holds a
    // text and "Label" holds null.
    const JsonDocumentPointer answer = JsonDocument::parse(R"([{"id": 7, "channels": [{"id": 70,
        "selectionOptions": [{"value": 1, "Value": "one", "label": "On", "Label": null}]}]}])");
    const bvxdata::SharedList<DeviceModel> devices = DeviceModel::listFromJson(answer->root());
    const SelectionOption& option = devices->at(0)->channels->at(0)->selectionOptions->at(0);
    QCOMPARE(option.value, 1.0);
    QCOMPARE(option.label, QStringLiteral("On"));
}

void TestDeviceModels::readFailures_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // Range texts that are not finite decimal numbers fail, and the message names the field and
    // quotes the text found.
    QTest::newRow("range text that is no number")
        << "channel" << QByteArray(R"({"rangeMin": "abc"})")
        << R"(Field "rangeMin": expected a decimal number, found the text "abc")";
    QTest::newRow("range text naming infinity")
        << "channel" << QByteArray(R"({"rangeMax": "inf"})")
        << R"(Field "rangeMax": expected a decimal number, found the text "inf")";
    QTest::newRow("range of another type") << "channel" << QByteArray(R"({"rangeMax": true})")
                                           << R"(Field "rangeMax": expected a number, found true or false)";
    // Whole-number fields refuse 3.0 even though its value is integral, because the JSON number
    // type decides.
    QTest::newRow("whole number with a fraction")
        << "channel" << QByteArray(R"({"id": 3.0})")
        << R"(Field "id": expected a whole number, found a real number)";
    QTest::newRow("slot as a number") << "channel" << QByteArray(R"({"channelId": 3})")
                                      << R"(Field "channelId": expected a text, found a whole number)";
    QTest::newRow("real field with text") << "channel" << QByteArray(R"({"gain": "1.5"})")
                                          << R"(Field "gain": expected a number, found a text)";
    // An empty message only requires that some FormatException is thrown.
    QTest::newRow("option that is no object")
        << "channel" << QByteArray(R"({"selectionOptions": [1]})") << "";
    QTest::newRow("alert id with a fraction")
        << "channel" << QByteArray(R"({"activeAlertIds": [1, 2.5]})")
        << R"(Field "activeAlertIds": expected a list of whole numbers)";
    // The message names list elements by index, here the second channel.
    QTest::newRow("channel that is no object")
        << "device" << QByteArray(R"({"channels": [{"id": 1}, "two"]})")
        << "channels[1]: expected an object, found a text";
    // Keys a record does not keep are still type-checked, so a wrong type there fails the whole
    // read.
    QTest::newRow("dropped key of the wrong type")
        << "device" << QByteArray(R"({"provisionCodeId": "7"})")
        << R"(Field "provisionCodeId": expected a whole number, found a text)";
    QTest::newRow("dropped text of the wrong type")
        << "location" << QByteArray(R"({"timezoneId": 5})")
        << R"(Field "timezoneId": expected a text, found a whole number)";
    QTest::newRow("device position as text") << "device" << QByteArray(R"({"latitude": "41.2"})")
                                             << R"(Field "latitude": expected a number, found a text)";
    QTest::newRow("device that is a list")
        << "device" << QByteArray("[]") << "a device: expected an object, found a list";
    // The snooze start is the one field here whose absence fails the read.
    QTest::newRow("snooze without start")
        << "snooze" << QByteArray(R"({"id": 1})") << R"(Field "scheduledStart": missing)";
    // A start that is no date fails with a message of another form, which quotes the text after a
    // fixed prefix.
    QTest::newRow("snooze start that is no date")
        << "snooze" << QByteArray(R"({"scheduledStart": "soon"})") << "Invalid date format soon";
    QTest::newRow("location role id with a fraction")
        << "location" << QByteArray(R"({"viewRoleId": 4.5})")
        << R"(Field "viewRoleId": expected a whole number, found a real number)";
    QTest::newRow("flow total as text") << "flow meter" << QByteArray(R"({"flowToday": "12"})")
                                        << R"(Field "flowToday": expected a number, found a text)";
    QTest::newRow("value time that is no text")
        << "value" << QByteArray(R"({"timeStamp": 1714558830})")
        << R"(Field "timeStamp": expected a text, found a whole number)";
    QTest::newRow("value signal strength as text")
        << "value" << QByteArray(R"({"rssi": "-70"})") << R"(Field "rssi": expected a number, found a text)";
}

void TestDeviceModels::readFailures() {
    QFETCH(QString, reader);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // Any exception other than FormatException escapes the catch and fails the test as an error.
    try {
        readWith(reader, text);
        QFAIL("the read did not fail");
    } catch (const FormatException& error) {
        if (!message.isEmpty())
            QCOMPARE(error.message(), message);
    }
}

void TestDeviceModels::deviceDefaultsAndLists() {
    // A null timezone reads as 0, while a null channels list stays absent, unlike
    // selectionOptions, which becomes empty.
    const DeviceModel bare = read<DeviceModel>(R"({"id": 7, "timezone": null, "channels": null})");
    QCOMPARE(bare.timezone, 0);
    QCOMPARE(bare.timezoneId, QString());
    QVERIFY(!bare.channels);
    QVERIFY(!bare.snoozes);
    QVERIFY(!bare.values);
    QVERIFY(!bare.alertDefinitions);
    QVERIFY(!bare.alertsActive);

    const JsonDocumentPointer list = JsonDocument::parse(fixture("devices", "devices.json"));
    const DeviceModel full = DeviceModel::fromJson(list->root().at(0).value());
    QCOMPARE(full.partNumber, QStringLiteral("KV-200"));
    QCOMPARE(full.longitude, -95.0);
    QCOMPARE(full.timezone, -6);
    QCOMPARE(full.timezoneId, QStringLiteral("America/Chicago"));
    QCOMPARE(full.channels->size(), size_t(3));
    QCOMPARE(full.channels->at(0)->rangeMax, 20.0);
    QCOMPARE(full.snoozes->size(), size_t(1));
    // A snooze with no repeat days reads them as an empty text.
    QCOMPARE(full.snoozes->at(0)->repeatDays, QString());
}

void TestDeviceModels::locationAcceptsAnyNumberAndKeepsIdAndName() {
    // Integral and real numbers are both accepted for the position fields, and only id and name
    // are checked afterwards.
    const LocationModel location =
        read<LocationModel>(R"({"id": 2, "name": "East", "latitude": 35, "longitude": -95.5, "timezone": -6,
                                "timezoneId": "America/Chicago", "accountId": 1, "viewRoleId": 4, "editRoleId": 3})");
    QCOMPARE(location.id, 2);
    QCOMPARE(location.name, QStringLiteral("East"));
}

void TestDeviceModels::flowMeterReadsIntegralTotalsAndWritesIdAndName() {
    const JsonDocumentPointer list = JsonDocument::parse(fixture("devices", "flow_meters.json"));
    const FlowMeterDataModel meter = FlowMeterDataModel::fromJson(list->root().at(0).value());
    // Flow totals read as doubles, as the comparisons with 1180.0 and 8410.0 show.
    QCOMPARE(meter.flowYesterday, 1180.0);
    QCOMPARE(meter.flowLastWeek, 8410.0);
    QCOMPARE(meter.locationName, QStringLiteral("North Lift Station"));
    // Only id and name are written, in that order.
    QCOMPARE(written(meter.toJson()), QStringLiteral(R"({"id":201,"name":"Lift Station Discharge"})"));
}

void TestDeviceModels::valueObjectTimes() {
    const ValueModel utc = readValue(
        R"({"channelId": 3, "valueAsString": "9.4", "units": "ft", "timeStamp": "2024-05-01T10:20:30Z"})");
    QCOMPARE(utc.channelId, 3);
    // A trailing Z gives a UTC time, a time without it is taken as local, and null gives no time
    // at all.
    QCOMPARE(utc.timeStamp->timeSpec(), Qt::UTC);
    QCOMPARE(utc.timeStamp->time(), QTime(10, 20, 30));
    const ValueModel local = readValue(R"({"timeStamp": "2024-05-01T10:20:30"})");
    QCOMPARE(local.timeStamp->timeSpec(), Qt::LocalTime);
    QVERIFY(!readValue(R"({"timeStamp": null})").timeStamp);
}

void TestDeviceModels::editDeviceWritesAllNineKeys_data() {
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("expected");
    // Unset fields still write all nine keys: texts as null, numbers as 0 and timezoneId as an
    // empty text.
    QTest::newRow("empty fields")
        << false
        << R"({"id":12,"name":null,"serialNumber":null,"latitude":0.0,"longitude":0.0,)"
           R"("timezone":0,"timezoneId":"","samplePeriod":0,"locationId":0})";
    QTest::newRow("filled fields") << true
                                   << R"({"id":12,"name":"Lift","serialNumber":"KV2","latitude":41.0,)"
                                      R"("longitude":-95.5,"timezone":-6,"timezoneId":"America/Chicago",)"
                                      R"("samplePeriod":60,"locationId":2})";
}

void TestDeviceModels::editDeviceWritesAllNineKeys() {
    QFETCH(bool, filled);
    QFETCH(QString, expected);
    EditDeviceViewModel device;
    device.id = 12;
    if (filled) {
        device.name = QStringLiteral("Lift");
        device.serialNumber = QStringLiteral("KV2");
        // An integer latitude is written as a real, 41.0.
        device.latitude = 41;
        device.longitude = -95.5;
        device.timezone = -6;
        device.timezoneId = QStringLiteral("America/Chicago");
        device.samplePeriod = 60;
        device.locationId = 2;
    }
    QCOMPARE(written(device.toJson()), expected);
}

void TestDeviceModels::snoozeTimes_data() {
    QTest::addColumn<QByteArray>("snooze");
    QTest::addColumn<Qt::TimeSpec>("spec");
    QTest::addColumn<QString>("start");
    // Written starts always carry milliseconds, and UTC starts end in Z.
    QTest::newRow("UTC start") << QByteArray(R"({"scheduledStart": "2024-05-01T10:20:30Z"})") << Qt::UTC
                               << "2024-05-01T10:20:30.000Z";
    QTest::newRow("local start") << QByteArray(R"({"scheduledStart": "2024-05-01T10:20:30.250"})")
                                 << Qt::LocalTime << "2024-05-01T10:20:30.250";
    // An offset is folded into the time, so 12:20:30+02:00 is kept as 10:20:30 UTC.
    QTest::newRow("offset start becomes UTC")
        << QByteArray(R"({"scheduledStart": "2024-05-01T12:20:30+02:00"})") << Qt::UTC
        << "2024-05-01T10:20:30.000Z";
}

void TestDeviceModels::snoozeTimes() {
    QFETCH(QByteArray, snooze);
    QFETCH(Qt::TimeSpec, spec);
    QFETCH(QString, start);
    const DeviceSnoozesDTO model = read<DeviceSnoozesDTO>(snooze);
    QCOMPARE(model.scheduledStart.timeSpec(), spec);
    QCOMPARE(QString::fromStdString(model.toJson()["scheduledStart"].get<std::string>()), start);
}

void TestDeviceModels::slotAddressingByPlace_data() {
    QTest::addColumn<std::optional<QString>>("partNumber");
    QTest::addColumn<bool>("wide");   // "KV", "DAXO", "QM"
    QTest::addColumn<bool>("narrow"); // "KV", "DAXO"
    QTest::addColumn<bool>("tag");    // every part number
    QTest::newRow("KV") << std::optional<QString>("KV-200") << true << true << true;
    QTest::newRow("DAXO") << std::optional<QString>("DAXO-8") << true << true << true;
    QTest::newRow("QM") << std::optional<QString>("QM-4") << true << false << true;
    QTest::newRow("other") << std::optional<QString>("RTU-500") << false << false << true;
    // Prefixes match case-sensitively and only at the start of the part number. An empty or absent
    // part number matches no prefix, except for the hmiTag place.
    QTest::newRow("lower-case prefix") << std::optional<QString>("kv-200") << false << false << true;
    QTest::newRow("prefix inside") << std::optional<QString>("X-KV") << false << false << true;
    QTest::newRow("empty") << std::optional<QString>("") << false << false << true;
    QTest::newRow("absent") << std::optional<QString>() << false << false << true;
}

void TestDeviceModels::slotAddressingByPlace() {
    QFETCH(std::optional<QString>, partNumber);
    QFETCH(bool, wide);
    QFETCH(bool, narrow);
    QFETCH(bool, tag);
    // Each place is a QStringList of part-number prefixes passed to isSlotAddressed, and the
    // places are grouped here by the prefixes they answer to.
    for (const QStringList* place : {&ChannelAddressing::channelUpdate, &ChannelAddressing::editedChannel,
                                     &ChannelAddressing::latestValue, &ChannelAddressing::newAlertDefinition,
                                     &ChannelAddressing::seriesEditor})
        QCOMPARE(ChannelAddressing::isSlotAddressed(partNumber, *place), wide);
    for (const QStringList* place :
         {&ChannelAddressing::activeAlertMarking, &ChannelAddressing::tileAlertRows,
          &ChannelAddressing::alertsPage, &ChannelAddressing::trendPage})
        QCOMPARE(ChannelAddressing::isSlotAddressed(partNumber, *place), narrow);
    // hmiTag treats every part number as slot-addressed, including an empty or absent one.
    QCOMPARE(ChannelAddressing::isSlotAddressed(partNumber, ChannelAddressing::hmiTag), tag);
}

void TestDeviceModels::slotNumbers_data() {
    QTest::addColumn<std::optional<QString>>("slot");
    QTest::addColumn<std::optional<qint64>>("number");
    // Slot text is parsed as a signed whole number, allowing surrounding blanks, one sign and
    // leading zeros.
    QTest::newRow("digits") << std::optional<QString>("3") << std::optional<qint64>(3);
    QTest::newRow("leading zero") << std::optional<QString>("03") << std::optional<qint64>(3);
    QTest::newRow("blanks and sign") << std::optional<QString>(" +12 ") << std::optional<qint64>(12);
    QTest::newRow("negative") << std::optional<QString>("-2") << std::optional<qint64>(-2);
    QTest::newRow("word") << std::optional<QString>("AI1") << std::optional<qint64>();
    QTest::newRow("fraction") << std::optional<QString>("1.5") << std::optional<qint64>();
    QTest::newRow("two signs") << std::optional<QString>("+-1") << std::optional<qint64>();
    QTest::newRow("sign alone") << std::optional<QString>("-") << std::optional<qint64>();
    QTest::newRow("empty") << std::optional<QString>("") << std::optional<qint64>();
    QTest::newRow("absent") << std::optional<QString>() << std::optional<qint64>();
    // Values must fit in a qint64, and one more than the maximum gives no number.
    QTest::newRow("largest") << std::optional<QString>("9223372036854775807")
                             << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("beyond 64 bits") << std::optional<QString>("9223372036854775808")
                                    << std::optional<qint64>();
}

void TestDeviceModels::slotNumbers() {
    QFETCH(std::optional<QString>, slot);
    QFETCH(std::optional<qint64>, number);
    // Only the slot text matters here: even with id 1, an unparsable slot gives no number.
    QCOMPARE(ChannelAddressing::slotNumber(channelWith(1, slot)), number);
}

void TestDeviceModels::findChannelByPlace() {
    DeviceModel device;
    // emplace() creates the empty channel list so that channels can be added to it.
    device.channels.emplace();
    // Channel 3 has a non-numeric slot, and two channels share slot "3", so a lookup of 3 finds
    // either channel 3 by id or a slot "3" channel, depending on the place.
    device.channels->push_back(std::make_shared<ChannelModel>(channelWith(3, QStringLiteral("AI"))));
    device.channels->push_back(std::make_shared<ChannelModel>(channelWith(812, QStringLiteral("3"))));
    device.channels->push_back(std::make_shared<ChannelModel>(channelWith(813, QStringLiteral("3"))));

    device.partNumber = QStringLiteral("DAXO-8");
    // DAXO is slot-addressed for alert marking, so 3 means slot "3", and the first matching
    // channel, 812, wins over 813.
    QCOMPARE(ChannelAddressing::findChannel(device, 3, ChannelAddressing::activeAlertMarking)->id, 812);
    device.partNumber = QStringLiteral("QM-4");
    // QM is not slot-addressed for alert marking, so 3 is taken as an id. At latestValue it is
    // slot-addressed, so the lookup gives 812.
    QCOMPARE(ChannelAddressing::findChannel(device, 3, ChannelAddressing::activeAlertMarking)->id, 3);
    QCOMPARE(ChannelAddressing::findChannel(device, 3, ChannelAddressing::latestValue)->id, 812);
    // channelNumber gives the slot number where the device is slot-addressed at that place and the
    // id elsewhere: 3 for a new alert definition and 812 on the trend page.
    QCOMPARE(ChannelAddressing::channelNumber(*device.channels->at(1), device.partNumber,
                                              ChannelAddressing::newAlertDefinition),
             3);
    QCOMPARE(ChannelAddressing::channelNumber(*device.channels->at(1), device.partNumber,
                                              ChannelAddressing::trendPage),
             812);
    // No number, or a number that matches neither an id nor a slot, finds no channel.
    QVERIFY(!ChannelAddressing::findChannel(device, std::nullopt, ChannelAddressing::latestValue));
    QVERIFY(!ChannelAddressing::findChannel(device, 4, ChannelAddressing::latestValue));

    // An edited channel of a slot-addressed device is the one with the same slot text.
    const ChannelModel edited = channelWith(999, QStringLiteral("3"));
    QVERIFY(ChannelAddressing::isSameChannel(*device.channels->at(1), edited, device.partNumber,
                                             ChannelAddressing::editedChannel));
    // With the part number in lower case, the prefix no longer matches, so ids are compared and
    // 812 differs from 999.
    QVERIFY(!ChannelAddressing::isSameChannel(*device.channels->at(1), edited, QStringLiteral("qm-4"),
                                              ChannelAddressing::editedChannel));

    // With no channel list at all, findChannel finds nothing rather than failing.
    device.channels.reset();
    QVERIFY(!ChannelAddressing::findChannel(device, 3, ChannelAddressing::latestValue));
}

QTEST_GUILESS_MAIN(TestDeviceModels)
#include "test_device_models.moc"
