/*
 * Qt Test suite that pins how the HMI data models read parsed JSON, which inputs raise
 * FormatException, and what toJson writes back. It covers HmiModel, HmiWidgetModel with its tags,
 * SelectionOption, HmiWidgetValueModel and the command-status reader. Most checks are data-driven:
 * each _data slot adds named rows, and the slot of the same name fetches one row, builds a
 * document through the helpers in the anonymous namespace, and compares the model's fields or its
 * written text. The remaining tests drive run-time widget state through copy, the notifier's
 * signals and the HMI's subscription to a signal that delivers widgets.
 */
#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/hmi_command_status.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/hmi_widget_value_model.h"
#include "data/models/selection_option.h"
#include "data/models/tag_model.h"

#include <QSignalSpy>
#include <QtTest>

#include "support/fixtures.h"

namespace {

// Each test keeps the returned pointer in a named local for as long as it reads from root(), and
// passes root() or an element of it to a model's fromJson.
JsonDocumentPointer parse(const QByteArray& text) {
    return JsonDocument::parse(text);
}

// A complete HMI object with one key replaced by the given JSON text, or removed when it is empty.
QByteArray hmiWith(const QString& key, const QByteArray& value) {
    // The base object has every key HmiModel::fromJson requires, each with a type it accepts, so a
    // row that changes one key tests that key alone. ordered_json keeps keys in the order written,
    // so the dump is stable.
    nlohmann::ordered_json hmi = nlohmann::ordered_json::parse(R"({"id": 7, "name": "Lift", "accountId": 1,
        "iconName": "solid pump", "tabColor": "4294940672", "shadeColor": "4288423856", "modifyRoleId": 2,
        "editRoleId": 3, "viewRoleId": 4, "createdByUserId": 11, "widgets": []})");
    // An empty QByteArray is never valid JSON text, so it can mark a missing key; the text "null"
    // instead stores an explicit JSON null, which the rows test separately.
    if (value.isEmpty())
        hmi.erase(key.toStdString());
    else
        hmi[key.toStdString()] = nlohmann::ordered_json::parse(value.toStdString());
    return QByteArray::fromStdString(hmi.dump());
}

} // namespace

// Stands in for the editor's source of widgets dropped on the canvas.
class DroppedWidgets : public QObject {
    Q_OBJECT

signals:
    // HmiModel::setStream subscribes to this signal; two separate instances let a test tell which
    // sender is still connected.
    void dropped(std::shared_ptr<HmiWidgetModel> widget);
};

// Each private slot is one test; a slot ending in _data only supplies rows for the slot without
// that suffix.
class TestHmiModels : public QObject {
    Q_OBJECT

private slots:
    void hmiListFixtureRoundTripsKeyForKey();
    void hmiReadsEveryField();
    void hmiRequiresEveryKey_data();
    void hmiRequiresEveryKey();
    void hmiColours_data();
    void hmiColours();
    void wholeFieldsTakeTheIntegerPart_data();
    void wholeFieldsTakeTheIntegerPart();
    void widgetTagListNoneOrEmpty_data();
    void widgetTagListNoneOrEmpty();
    void widgetAndTagReadsFailOnWrongTypes_data();
    void widgetAndTagReadsFailOnWrongTypes();
    void selectionOptions_data();
    void selectionOptions();
    void selectionOptionDefaultAndWrongTypes();
    void widgetValueReads_data();
    void widgetValueReads();
    void widgetValueWritesAllSixKeys_data();
    void widgetValueWritesAllSixKeys();
    void commandStatusNumbers_data();
    void commandStatusNumbers();
    void widgetCopySharesOptionListsOnly();
    void widgetFromDataSetsExactlyItsFields();
    void widgetRunTimeFieldsSignal();
    void hmiStreamSubscriptionIsReplacedAndCancelled();
    void repeatedTextsReadBackExactly();
};

// Reads every HMI in the fixture array and writes each back with toJson, so one missing, renamed
// or reordered key makes the whole comparison fail.
void TestHmiModels::hmiListFixtureRoundTripsKeyForKey() {
    const QByteArray text = fixture("hmi", QStringLiteral("hmi_list.json"));
    const JsonDocumentPointer document = parse(text);
    nlohmann::ordered_json written = nlohmann::ordered_json::array();
    for (JsonValue hmi : asArray(document->root(), "the answer"))
        written.push_back(HmiModel::fromJson(hmi)->toJson());

    // Both sides are re-dumped with two-space indent, so the fixture's own whitespace is ignored
    // while its key order, kept by ordered_json, still counts.
    QCOMPARE(QString::fromStdString(written.dump(2)),
             QString::fromStdString(nlohmann::ordered_json::parse(text.toStdString()).dump(2)));
}

void TestHmiModels::hmiReadsEveryField() {
    const JsonDocumentPointer document = parse(fixture("hmi", QStringLiteral("hmi_list.json")));
    // The first element of the fixture array is the HMI whose fields are checked below.
    const std::shared_ptr<HmiModel> hmi = HmiModel::fromJson(asArray(document->root(), "the answer").at(0));

    QCOMPARE(hmi->id, 7);
    QCOMPARE(hmi->name, "Lift Station");
    QCOMPARE(hmi->iconName, "solid pump");
    // The fixture gives colours as decimal text; rgba() returns the packed ARGB value, so
    // 0xFFFF9800 is the number 4294940672 written in hexadecimal.
    QCOMPARE(hmi->tabColor.rgba(), 0xFFFF9800u);
    QCOMPARE(hmi->shadeColor.rgba(), 0xFF9C27B0u);
    QCOMPARE(hmi->modifyRoleId, 2);
    QCOMPARE(hmi->editRoleId, 3);
    QCOMPARE(hmi->viewRoleId, 4);
    QCOMPARE(hmi->createdByUserId, 11);
    QCOMPARE(hmi->widgets.size(), size_t(4));
    const HmiWidgetModel& pump = *hmi->widgets[0];
    QCOMPARE(pump.xPos, 20.5);
    QCOMPARE(pump.type, "pump_controller_1");
    QCOMPARE(pump.writeable, true);
    QCOMPARE(pump.ledType, "Pump");
    // tags is optional, so -> reaches the list only when the widget's JSON had a tags array.
    QCOMPARE(pump.tags->size(), size_t(2));
    const TagModel& run = pump.tags->at(0);
    QCOMPARE(run.valueType, "multiselect");
    QCOMPARE(run.channelId, 1);
    QCOMPARE(run.selectOptions->size(), size_t(2));
    QCOMPARE(run.selectOptions->at(1).label, "Run");
    QCOMPARE(run.selectOptions->at(1).color.rgba(), 0xFF4CAF50u);
    // Tag ranges are reals and may be negative.
    QCOMPARE(pump.tags->at(1).rangeMin, -12.5);
    QCOMPARE(pump.tags->at(1).enabled, false);
    // Keys the answer leaves out stay empty.
    const HmiWidgetModel& gauge = *hmi->widgets[1];
    QVERIFY(!gauge.accountId && !gauge.writeable && !gauge.bitmask && !gauge.ledType);
    QVERIFY(!gauge.tags->at(0).selectOptions && !gauge.tags->at(0).enabled);
}

// Eleven keys give twenty-two rows, one with the key left out and one with it set to null, and
// every row must throw; the HMI reader has no optional keys.
void TestHmiModels::hmiRequiresEveryKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // empty: the key is left out
    for (const char* key : {"id", "name", "accountId", "iconName", "tabColor", "shadeColor", "modifyRoleId",
                            "editRoleId", "viewRoleId", "createdByUserId", "widgets"}) {
        QTest::addRow("%s missing", key) << key << QByteArray();
        QTest::addRow("%s null", key) << key << QByteArray("null");
    }
    QTest::newRow("id as text") << "id" << QByteArray(R"("7")");
    QTest::newRow("name as number") << "name" << QByteArray("5");
    // The digits are a valid colour, but as a JSON number rather than a string they are rejected,
    // so colours must arrive as strings.
    QTest::newRow("colour as number") << "tabColor" << QByteArray("4294940672");
    QTest::newRow("role as flag") << "editRoleId" << QByteArray("true");
    QTest::newRow("widgets as object") << "widgets" << QByteArray("{}");
    // A widgets element that is not an object, or a widget whose own read fails, makes the whole
    // HMI read fail.
    QTest::newRow("widget not an object") << "widgets" << QByteArray("[5]");
    QTest::newRow("bad widget inside") << "widgets" << QByteArray(R"([{"title": 5}])");
}

void TestHmiModels::hmiRequiresEveryKey() {
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    const JsonDocumentPointer document = parse(hmiWith(key, value));

    // Only FormatException counts; another exception type, or none, fails the row.
    QVERIFY_THROWS_EXCEPTION(FormatException, HmiModel::fromJson(document->root()));
}

// Rows give the tabColor string, the ARGB the reader must produce and the decimal text toJson must
// write. Decimal and 0x or 0X hexadecimal text is read as a 64-bit value and its low 32 bits are
// kept: -1 gives 0xFFFFFFFF and 4294967296, which is 2 to the 32nd, gives 0. Text that is not such
// a number, or that overflows 64 bits, gives 0xFFFF9800, written as 4294940672.
void TestHmiModels::hmiColours_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint32>("argb");
    QTest::addColumn<QString>("writtenText");
    QTest::newRow("decimal") << QByteArray("4278190335") << 0xFF0000FFu << "4278190335";
    QTest::newRow("hexadecimal prefix") << QByteArray("0xFF0000FF") << 0xFF0000FFu << "4278190335";
    QTest::newRow("capital prefix") << QByteArray("0XFF0000FF") << 0xFF0000FFu << "4278190335";
    QTest::newRow("hash is not a number") << QByteArray("#FF9800") << 0xFFFF9800u << "4294940672";
    QTest::newRow("not a number") << QByteArray("orange") << 0xFFFF9800u << "4294940672";
    QTest::newRow("empty") << QByteArray("") << 0xFFFF9800u << "4294940672";
    QTest::newRow("negative keeps its low bits") << QByteArray("-1") << 0xFFFFFFFFu << "4294967295";
    QTest::newRow("above 32 bits keeps the low ones") << QByteArray("4294967296") << 0x00000000u << "0";
    // The parsed value is used exactly as read, so 255 gives alpha 0 rather than gaining an opaque
    // alpha.
    QTest::newRow("plus sign") << QByteArray("+255") << 0x000000FFu << "255";
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999") << 0xFFFF9800u << "4294940672";
    // 2 to the 64th minus 1 still fits in 64 bits and keeps its low 32 bits; the next row, one
    // larger, overflows and takes the fallback.
    QTest::newRow("the largest 64 bits") << QByteArray("18446744073709551615") << 0xFFFFFFFFu << "4294967295";
    QTest::newRow("one beyond 64 bits") << QByteArray("18446744073709551616") << 0xFFFF9800u << "4294940672";
    QTest::newRow("sixteen hexadecimal digits") << QByteArray("0xFFFFFFFFFFFFFFFF") << 0xFFFFFFFFu
                                                << "4294967295";
    // Seventeen hexadecimal digits need more than 64 bits, so this row falls back just as the long
    // decimal row does.
    QTest::newRow("seventeen hexadecimal digits") << QByteArray("0x10000000000000000") << 0xFFFF9800u
                                                  << "4294940672";
}

void TestHmiModels::hmiColours() {
    QFETCH(QByteArray, text);
    QFETCH(quint32, argb);
    QFETCH(QString, writtenText);
    // The text is wrapped in quotes so that it reaches the reader as a JSON string, which the
    // reader requires.
    const JsonDocumentPointer document = parse(hmiWith(QStringLiteral("tabColor"), "\"" + text + "\""));
    const std::shared_ptr<HmiModel> hmi = HmiModel::fromJson(document->root());

    QCOMPARE(hmi->tabColor.rgba(), argb);
    // toJson writes the colour back as a string of its unsigned decimal value, whatever form the
    // input had.
    QCOMPARE(QString::fromStdString(hmi->toJson()["tabColor"].get<std::string>()), writtenText);
}

void TestHmiModels::wholeFieldsTakeTheIntegerPart_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("HMI id with fraction") << "id" << QByteArray("7.9") << qint64(7);
    QTest::newRow("HMI id negative fraction") << "id" << QByteArray("-7.9") << qint64(-7);
    QTest::newRow("HMI id exponent") << "id" << QByteArray("4e2") << qint64(400);
    QTest::newRow("HMI id integer") << "id" << QByteArray("12") << qint64(12);
    for (const char* key : {"accountId", "modifyRoleId", "editRoleId", "viewRoleId", "createdByUserId"})
        QTest::addRow("%s with fraction", key) << key << QByteArray("5.5") << qint64(5);
}

void TestHmiModels::wholeFieldsTakeTheIntegerPart() {
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    const JsonDocumentPointer document = parse(hmiWith(key, value));
    // The read value is checked through toJson, so the row also proves the writer outputs the
    // truncated whole number.
    QCOMPARE(HmiModel::fromJson(document->root())->toJson()[key.toStdString()].get<qint64>(), expected);

    // The same rule in the widget and tag readers.
    const JsonDocumentPointer widget =
        parse(R"({"id": 1003.99, "accountId": 1.2, "scale": 1.5, "deviceId": 101.9,
        "hmiId": -4.5, "bitmask": 4.2, "tags": [{"channelId": 3.7, "decimals": 2.0}]})");
    // The widget part is the same in every row: 1003.99 gives 1003, -4.5 gives -4, and scale 1.5
    // gives 1, so scale is a whole field too; in the tag, channelId 3.7 gives 3 and decimals 2.0
    // gives 2.
    const std::shared_ptr<HmiWidgetModel> model = HmiWidgetModel::fromJson(widget->root());
    QCOMPARE(written(model->toJson()), R"({"id":1003,"accountId":1,"scale":1,"deviceId":101,"hmiId":-4,)"
                                       R"("bitmask":4,"tags":[{"channelId":3,"decimals":2}]})");
}

// An absent or null tags key leaves tags empty and writes no tags key, while an empty array keeps
// an empty list and writes []. Null fields at widget or tag level are left out of the output
// rather than written as null. Real fields with whole values are written with a fraction, so 100
// comes back as 100.0.
void TestHmiModels::widgetTagListNoneOrEmpty_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasTags");
    QTest::addColumn<QString>("writtenText");
    QTest::newRow("no tags key") << QByteArray(R"({"title": "A"})") << false << R"({"title":"A"})";
    QTest::newRow("tags null") << QByteArray(R"({"title": "A", "tags": null})") << false
                               << R"({"title":"A"})";
    QTest::newRow("empty tags") << QByteArray(R"({"title": "A", "tags": []})") << true
                                << R"({"title":"A","tags":[]})";
    QTest::newRow("null fields left out")
        << QByteArray(R"({"xPos": null, "title": "A", "id": null, "tags": [{"tagName": null, "units": "ft",
                       "selectOptions": null, "enabled": null}], "ledType": null})")
        << true << R"({"title":"A","tags":[{"units":"ft"}]})";
    QTest::newRow("whole reals written with a fraction")
        << QByteArray(R"({"xPos": 100, "yPos": -3, "tags": [{"rangeMax": 50, "threshold": 1}]})") << true
        << R"({"xPos":100.0,"yPos":-3.0,"tags":[{"rangeMax":50.0,"threshold":1.0}]})";
}

void TestHmiModels::widgetTagListNoneOrEmpty() {
    QFETCH(QByteArray, json);
    QFETCH(bool, hasTags);
    QFETCH(QString, writtenText);
    const JsonDocumentPointer document = parse(json);
    const std::shared_ptr<HmiWidgetModel> widget = HmiWidgetModel::fromJson(document->root());

    // has_value separates the no-list case from the empty-list case, since both have no elements.
    QCOMPARE(widget->tags.has_value(), hasTags);
    QCOMPARE(written(widget->toJson()), writtenText);
}

// Every row must throw: a flag, real, whole or list given the wrong JSON type fails at widget, tag
// or option level.
void TestHmiModels::widgetAndTagReadsFailOnWrongTypes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("flag as text") << QByteArray(R"({"writeable": "yes"})");
    QTest::newRow("flag as number") << QByteArray(R"({"inverted": 1})");
    QTest::newRow("real as text") << QByteArray(R"({"xPos": "20"})");
    QTest::newRow("whole as text") << QByteArray(R"({"id": "1003"})");
    // 1e300 is a number but far outside the integer range, so it fails rather than being truncated
    // as fractions are.
    QTest::newRow("whole out of range") << QByteArray(R"({"id": 1e300})");
    QTest::newRow("tags as object") << QByteArray(R"({"tags": {}})");
    QTest::newRow("tag not an object") << QByteArray(R"({"tags": [7]})");
    QTest::newRow("tag real as text") << QByteArray(R"({"tags": [{"rangeMin": "0"}]})");
    QTest::newRow("tag options as text") << QByteArray(R"({"tags": [{"selectOptions": "none"}]})");
    // A null inside selectOptions is not an object and is rejected, although a selectOptions key
    // that is null itself is accepted.
    QTest::newRow("option not an object") << QByteArray(R"({"tags": [{"selectOptions": [null]}]})");
    QTest::newRow("widget not an object") << QByteArray(R"([])");
}

void TestHmiModels::widgetAndTagReadsFailOnWrongTypes() {
    QFETCH(QByteArray, json);
    const JsonDocumentPointer document = parse(json);

    QVERIFY_THROWS_EXCEPTION(FormatException, HmiWidgetModel::fromJson(document->root()));
}

// The reader prefers the lower-case key and uses the capitalised one only when the lower-case one
// is absent or null. The colour is hexadecimal text read as ARGB: eight digits give alpha and
// colour, six give alpha 0 (0x00FF0000), and a hash or 0x prefix, or no colour at all, gives
// 0xFF000000. It is written as lower-case hexadecimal with no leading zeros, so 0 is written as
// "0".
void TestHmiModels::selectionOptions_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("value"); // invalid: none
    QTest::addColumn<QVariant>("label");
    QTest::addColumn<quint32>("argb");
    QTest::addColumn<QString>("writtenText");
    // The value is read as a real, so 1 is written back as 1.0.
    QTest::newRow("lower-case keys") << QByteArray(R"({"value": 1, "label": "On", "color": "ff4caf50"})")
                                     << QVariant(1.0) << QVariant("On") << 0xFF4CAF50u
                                     << R"({"value":1.0,"label":"On","color":"ff4caf50"})";
    QTest::newRow("capitalised keys")
        << QByteArray(R"({"Value": 2, "Label": "Open", "Color": "FF00FF00"})") << QVariant(2.0)
        << QVariant("Open") << 0xFF00FF00u << R"({"value":2.0,"label":"Open","color":"ff00ff00"})";
    QTest::newRow("null value falls back")
        << QByteArray(R"({"value": null, "Value": 3})") << QVariant(3.0) << QVariant() << 0xFF000000u
        << R"({"value":3.0,"color":"ff000000"})";
    // With both spellings present, the lower-case key is used and the capitalised one is ignored.
    QTest::newRow("lower case wins") << QByteArray(R"({"value": 1, "Value": 3, "label": "A", "Label": "B"})")
                                     << QVariant(1.0) << QVariant("A") << 0xFF000000u
                                     << R"({"value":1.0,"label":"A","color":"ff000000"})";
    QTest::newRow("six digits have no alpha") << QByteArray(R"({"color": "ff0000"})") << QVariant()
                                              << QVariant() << 0x00FF0000u << R"({"color":"ff0000"})";
    QTest::newRow("transparent black") << QByteArray(R"({"color": "00000000"})") << QVariant() << QVariant()
                                       << 0x00000000u << R"({"color":"0"})";
    QTest::newRow("hash gives black") << QByteArray(R"({"color": "#ff0000"})") << QVariant() << QVariant()
                                      << 0xFF000000u << R"({"color":"ff000000"})";
    QTest::newRow("prefix gives black") << QByteArray(R"({"color": "0xff00ff00"})") << QVariant()
                                        << QVariant() << 0xFF000000u << R"({"color":"ff000000"})";
    // A capitalised key beside a lower-case one is not read at all, so its type does not matter.
    QTest::newRow("capitalised keys of another type beside lower-case ones")
        << QByteArray(
               R"({"value": 1, "Value": "x", "label": "A", "Label": 5, "color": "ff4caf50", "Color": 7})")
        << QVariant(1.0) << QVariant("A") << 0xFF4CAF50u << R"({"value":1.0,"label":"A","color":"ff4caf50"})";
    // A null lower-case colour counts as absent, so the capitalised Color is read.
    QTest::newRow("lower-case colour null falls back")
        << QByteArray(R"({"color": null, "Color": "ff2196f3"})") << QVariant() << QVariant() << 0xFF2196F3u
        << R"({"color":"ff2196f3"})";
}

void TestHmiModels::selectionOptions() {
    QFETCH(QByteArray, json);
    QFETCH(QVariant, value);
    QFETCH(QVariant, label);
    QFETCH(quint32, argb);
    QFETCH(QString, writtenText);
    const JsonDocumentPointer document = parse(json);
    const SelectionOption option = SelectionOption::fromJson(document->root());

    // An invalid QVariant in the row means the option must have no value or no label.
    QCOMPARE(option.value.has_value(), value.isValid());
    if (value.isValid())
        QCOMPARE(*option.value, value.toDouble());
    QCOMPARE(option.label.has_value(), label.isValid());
    if (label.isValid())
        QCOMPARE(*option.label, label.toString());
    QCOMPARE(option.color.rgba(), argb);
    QCOMPARE(written(option.toJson()), writtenText);
}

void TestHmiModels::selectionOptionDefaultAndWrongTypes() {
    // A default-constructed option is 0xFFFFFFFF, unlike the 0xFF000000 that fromJson gives when
    // no colour key is present.
    QCOMPARE(SelectionOption().color.rgba(), 0xFFFFFFFFu);
    const JsonDocumentPointer wrongValue = parse(R"({"value": "2"})");
    QVERIFY_THROWS_EXCEPTION(FormatException, SelectionOption::fromJson(wrongValue->root()));
    const JsonDocumentPointer wrongColor = parse(R"({"color": 16711680})");
    // A colour given as a JSON number is rejected even though the reader parses colour text as
    // hexadecimal.
    QVERIFY_THROWS_EXCEPTION(FormatException, SelectionOption::fromJson(wrongColor->root()));
    // A fallback that is read is checked.
    for (const QByteArray text :
         {R"({"value": null, "Value": "2"})", R"({"Label": 5})", R"({"Color": true})"}) {
        const JsonDocumentPointer wrongFallback = parse(text);
        QVERIFY_THROWS_EXCEPTION(FormatException, SelectionOption::fromJson(wrongFallback->root()));
    }
}

void TestHmiModels::widgetValueReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDateTime>("timestamp");
    const QDateTime tenUtc(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    QTest::newRow("text value in UTC")
        << QByteArray(R"({"widgetId": 7, "value": "Open", "timestamp": "2024-03-01T10:00:00Z"})") << true
        << QVariant("Open") << tenUtc;
    QTest::newRow("no zone is local time")
        << QByteArray(R"({"widgetId": 7, "value": 1.5, "timestamp": "2024-03-01T10:00:00.250"})") << true
        << QVariant(1.5) << QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 250), Qt::LocalTime);
    QTest::newRow("offset becomes UTC")
        << QByteArray(R"({"value": 3, "timestamp": "2024-03-01T12:00:00+02:00"})") << true
        << QVariant(qint64(3)) << tenUtc;
    // A blank may replace T, and 123456 microseconds keep only the 123 whole milliseconds; with no
    // value key the value is an invalid QVariant.
    QTest::newRow("blank separator, microseconds")
        << QByteArray(R"({"timestamp": "2024-03-01 10:00:00.123456Z"})") << true << QVariant()
        << tenUtc.addMSecs(123);
    QTest::newRow("whole id with fraction fails")
        << QByteArray(R"({"widgetId": 7.0, "timestamp": "2024-03-01T10:00:00Z"})") << false << QVariant()
        << QDateTime();
    QTest::newRow("account id 1.0 fails")
        << QByteArray(R"({"accountId": 1.0, "timestamp": "2024-03-01T10:00:00Z"})") << false << QVariant()
        << QDateTime();
    QTest::newRow("device id 102.0 fails")
        << QByteArray(R"({"deviceId": 102.0, "timestamp": "2024-03-01T10:00:00Z"})") << false << QVariant()
        << QDateTime();
    QTest::newRow("channel id with fraction fails")
        << QByteArray(R"({"channelId": 3.5, "timestamp": "2024-03-01T10:00:00Z"})") << false << QVariant()
        << QDateTime();
    QTest::newRow("timestamp missing")
        << QByteArray(R"({"widgetId": 7})") << false << QVariant() << QDateTime();
    QTest::newRow("timestamp not a date")
        << QByteArray(R"({"timestamp": "yesterday"})") << false << QVariant() << QDateTime();
    // The text has a date's form, but February 30 does not exist, so the read fails.
    QTest::newRow("timestamp impossible date")
        << QByteArray(R"({"timestamp": "2024-02-30T10:00:00Z"})") << false << QVariant() << QDateTime();
    // Only a date string is accepted; a number of seconds is rejected.
    QTest::newRow("timestamp as number")
        << QByteArray(R"({"timestamp": 1709287200})") << false << QVariant() << QDateTime();
}

void TestHmiModels::widgetValueReads() {
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(QVariant, value);
    QFETCH(QDateTime, timestamp);
    const JsonDocumentPointer document = parse(json);
    if (!reads) {
        QVERIFY_THROWS_EXCEPTION(FormatException, HmiWidgetValueModel::fromJson(document->root()));
        return;
    }
    const HmiWidgetValueModel model = HmiWidgetValueModel::fromJson(document->root());

    QCOMPARE(model.value, value);
    // QVariant equality can treat 3 and 3.0 as equal, so the type is compared too, to catch an
    // integer read as a real.
    QCOMPARE(model.value.typeId(), value.typeId());
    QCOMPARE(model.timestamp, timestamp);
    // QDateTime equality compares instants, so the time spec is compared as well to tell UTC from
    // local time.
    QCOMPARE(model.timestamp.timeSpec(), timestamp.timeSpec());
}

// toJson writes all six keys in a fixed order whatever the input order, with null for absent ones.
// The timestamp uses a blank separator and three-digit milliseconds, with Z only for UTC times. An
// integer value stays an integer (45) and a real stays a real (12.0).
void TestHmiModels::widgetValueWritesAllSixKeys_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("writtenText");
    QTest::newRow("nulls kept, UTC with Z")
        << QByteArray(R"({"widgetId": 7, "timestamp": "2024-03-01T10:00:00Z"})")
        << R"({"widgetId":7,"accountId":null,"value":null,"timestamp":"2024-03-01 10:00:00.000Z","deviceId":null,"channelId":null})";
    QTest::newRow("every key, local without Z")
        << QByteArray(R"({"channelId": 3, "deviceId": 102, "timestamp": "2024-03-01T10:00:00.5", "value": 45,
                       "accountId": 1, "widgetId": 1003})")
        << R"({"widgetId":1003,"accountId":1,"value":45,"timestamp":"2024-03-01 10:00:00.500","deviceId":102,"channelId":3})";
    QTest::newRow("real and text values as they came")
        << QByteArray(R"({"value": 12.0, "timestamp": "2024-03-01T10:00:00Z"})")
        << R"({"widgetId":null,"accountId":null,"value":12.0,"timestamp":"2024-03-01 10:00:00.000Z","deviceId":null,"channelId":null})";
}

void TestHmiModels::widgetValueWritesAllSixKeys() {
    QFETCH(QByteArray, json);
    QFETCH(QString, writtenText);
    const JsonDocumentPointer document = parse(json);

    QCOMPARE(written(HmiWidgetValueModel::fromJson(document->root()).toJson()), writtenText);
}

void TestHmiModels::commandStatusNumbers_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<HmiCommandStatus>("status");
    // Numbers 0 to 5 map to the statuses in order, and 4 is itself unknown; any other number gives
    // unknown rather than throwing, and the real 2.0 is read as 2.
    QTest::newRow("0") << QByteArray("0") << HmiCommandStatus::idle;
    QTest::newRow("1") << QByteArray("1") << HmiCommandStatus::inflight;
    QTest::newRow("2") << QByteArray("2") << HmiCommandStatus::acknowledged;
    QTest::newRow("3") << QByteArray("3") << HmiCommandStatus::timeout;
    QTest::newRow("4") << QByteArray("4") << HmiCommandStatus::unknown;
    QTest::newRow("5") << QByteArray("5") << HmiCommandStatus::apiFailure;
    QTest::newRow("6 is outside") << QByteArray("6") << HmiCommandStatus::unknown;
    QTest::newRow("-1 is outside") << QByteArray("-1") << HmiCommandStatus::unknown;
    QTest::newRow("2.0 as a real") << QByteArray("2.0") << HmiCommandStatus::acknowledged;
}

void TestHmiModels::commandStatusNumbers() {
    QFETCH(QByteArray, json);
    QFETCH(HmiCommandStatus, status);
    const JsonDocumentPointer document = parse(json);

    QCOMPARE(hmiCommandStatusFromJson(document->root()), status);
}

void TestHmiModels::widgetCopySharesOptionListsOnly() {
    // The widget sets every JSON field and has one tag with one option, so the written copy shows
    // field by field what copy carries.
    const JsonDocumentPointer document = parse(R"({"xPos": 1.5, "yPos": 2.5, "title": "Pump", "type": "led_1",
        "id": 9, "accountId": 1, "scale": 2, "deviceId": 101, "hmiId": 4, "writeable": true, "bitmask": 8,
        "inverted": true, "ledType": "Valve", "tags": [{"tagName": "Run", "rangeMin": 0.0, "rangeMax": 1.0,
        "units": "", "goodRangeMin": 0.0, "goodRangeMax": 1.0, "valueType": "multiselect", "threshold": 1.0,
        "selectOptions": [{"value": 0.0, "label": "Off"}], "channelId": 4, "writeable": true, "decimals": 2,
        "enabled": false}]})");
    const std::shared_ptr<HmiWidgetModel> source = HmiWidgetModel::fromJson(document->root());
    // Size, values and highlight are run-time state that toJson never writes, so they are checked
    // separately below.
    source->setSize(150.0, 120.0);
    source->setValues({HmiWidgetValueModel()});
    source->setHighlighted(true);

    const std::shared_ptr<HmiWidgetModel> copy = HmiWidgetModel::copy(*source);

    // The option in the written copy has colour ff000000, the value the reader gives when the
    // colour key is absent.
    QCOMPARE(
        written(copy->toJson()),
        R"({"xPos":1.5,"yPos":2.5,"title":"Pump","type":"led_1","id":9,"accountId":1,"scale":2,)"
        R"("deviceId":101,"hmiId":4,"bitmask":8,"tags":[{"tagName":"Run","rangeMin":0.0,"rangeMax":1.0,)"
        R"("units":"","goodRangeMin":0.0,"goodRangeMax":1.0,"valueType":"multiselect","threshold":1.0,)"
        R"("selectOptions":[{"value":0.0,"label":"Off","color":"ff000000"}],"channelId":4,"writeable":true,)"
        R"("enabled":true}],"inverted":true,"ledType":"Valve"})");
    // Both widgets point at the same option list, so a change to that list is seen through either
    // one.
    QCOMPARE(copy->tags->at(0).selectOptions.get(), source->tags->at(0).selectOptions.get());
    QCOMPARE(copy->width(), 150.0);
    QCOMPARE(copy->height(), 120.0);
    // Size is copied, but values and highlight are not.
    QVERIFY(!copy->values());
    QVERIFY(!copy->highlighted());
    // A new tag list: changing the copy's tags leaves the source's alone.
    copy->tags->at(0).tagName = QStringLiteral("Renamed");
    QCOMPARE(source->tags->at(0).tagName, "Run");
}

void TestHmiModels::widgetFromDataSetsExactlyItsFields() {
    // Arguments are positional: the first becomes accountId and the third hmiId, and the nullopt
    // arguments leave keys out of the written JSON.
    const std::shared_ptr<HmiWidgetModel> widget = HmiWidgetModel::fromData(
        1, std::nullopt, -1, std::nullopt, std::nullopt, 40.0, 60.0, std::vector<TagModel>{},
        QStringLiteral("Gauge"), QStringLiteral("radial_gauge_1"));

    // The empty tag vector is written as [], not left out.
    QCOMPARE(
        written(widget->toJson()),
        R"({"xPos":40.0,"yPos":60.0,"title":"Gauge","type":"radial_gauge_1","accountId":1,"hmiId":-1,"tags":[]})");
    QVERIFY(!widget->isMenuItem() && !widget->isDragging());
    // A default widget has no fields set, so it writes an empty object.
    QCOMPARE(written(HmiWidgetModel().toJson()), "{}");
}

void TestHmiModels::widgetRunTimeFieldsSignal() {
    HmiWidgetModel widget;
    // Both spies watch the notifier, not the widget, since the signals are emitted through it.
    QSignalSpy changed(widget.notifier(), &HmiWidgetNotifier::changed);
    QSignalSpy highlighted(widget.notifier(), &HmiWidgetNotifier::highlightedChanged);

    // The four calls give three changed signals and one highlightedChanged, so setting the
    // highlight a second time to the same value does not signal highlightedChanged again.
    widget.setHighlighted(true);
    widget.setHighlighted(true);
    widget.setCommandStatuses({HmiCommandStatus::unknown});
    widget.notifyListeners();

    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(widget.commandStatuses()->size(), size_t(1));
    // Highlight and command statuses live on the widget but are never written by toJson.
    QCOMPARE(written(widget.toJson()), "{}"); // run-time fields never reach JSON
}

void TestHmiModels::hmiStreamSubscriptionIsReplacedAndCancelled() {
    HmiModel hmi;
    DroppedWidgets first;
    DroppedWidgets second;
    std::vector<std::shared_ptr<HmiWidgetModel>> received;
    // The lambda captures received by reference and only appends, so the count shows how many
    // emissions reached the HMI.
    const auto receive = [&received](std::shared_ptr<HmiWidgetModel> widget) { received.push_back(widget); };

    hmi.setStream(&first, &DroppedWidgets::dropped, receive);
    // The second setStream replaces the first subscription, so the emission from first below is
    // not received.
    hmi.setStream(&second, &DroppedWidgets::dropped, receive);
    emit first.dropped(std::make_shared<HmiWidgetModel>());
    const auto widget = std::make_shared<HmiWidgetModel>();
    emit second.dropped(widget);

    // widgetStream holds the sender of the current subscription.
    QCOMPARE(hmi.widgetStream.data(), &second);
    QCOMPARE(received.size(), size_t(1));
    QCOMPARE(received[0].get(), widget.get());
    // cancelSubscriptions returns an awaitable, and waitFor blocks until it finishes, so the
    // emission below finds no subscription.
    QCoro::waitFor(hmi.cancelSubscriptions());
    emit second.dropped(widget);
    QCOMPARE(received.size(), size_t(1));
}

void TestHmiModels::repeatedTextsReadBackExactly() {
    // Texts of few values share one string per value; many distinct ones, twice each, collide in that
    // table and must still read back as themselves.
    nlohmann::ordered_json tags = nlohmann::ordered_json::array();
    // Two rounds make each of the 5000 units texts appear twice, and valueType alternates between
    // an empty text for odd indexes and "analog" for even ones.
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 5000; ++index)
            tags.push_back(
                {{"units", "u" + std::to_string(index)}, {"valueType", index % 2 ? "" : "analog"}});
    }
    const JsonDocumentPointer document =
        parse(QByteArray::fromStdString(nlohmann::ordered_json{{"tags", tags}}.dump()));
    const std::shared_ptr<HmiWidgetModel> widget = HmiWidgetModel::fromJson(document->root());

    for (size_t position = 0; position < widget->tags->size(); ++position) {
        const TagModel& tag = widget->tags->at(position);
        // Tags from the second round start at position 5000, so position modulo 5000 recovers the
        // index that built each one.
        const int index = int(position % 5000);
        QCOMPARE(*tag.units, QStringLiteral("u%1").arg(index));
        // Dereferencing valueType also requires an empty JSON string to read as a present, empty
        // text rather than as absent.
        QCOMPARE(*tag.valueType, index % 2 ? QString() : QStringLiteral("analog"));
    }
}

// Runs the suite without a GUI application; the moc include is needed because both Q_OBJECT
// classes are declared in this file.
QTEST_GUILESS_MAIN(TestHmiModels)
#include "test_hmi_models.moc"
