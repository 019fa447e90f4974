/*
 * Checks the trend models, SavedTrendGraphModel with its TrendSeriesModel list and
 * TrendSeriesValuesModel, against the JSON they read and write. It also checks the DateTimeText
 * forms used for timestamps. Reading goes through fromJson on a parsed document root and writing
 * through toJson. graphWith builds malformed variants of one valid graph. The slots check that
 * every required key is enforced, that colours and whole numbers are read leniently in fixed ways,
 * that fromModel copies deeply, and how date-times are written and parsed.
 */
#include "core/errors/exceptions.h"
#include "core/text/date_time_text.h"
#include "data/api/json_document.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/trend_series_model.h"
#include "data/models/trend_series_values_model.h"

#include <QFile>
#include <QtTest>

#include "support/fixtures.h"

namespace {

// Every slot parses through this helper and keeps the returned pointer alive while it reads the
// root.
JsonDocumentPointer parse(const QByteArray& text) {
    return JsonDocument::parse(text);
}

// A valid graph with one series, from which graphWith derives every malformed graph below.
const QByteArray graphJson = R"({"seriesList": [{"deviceId": 101, "channelId": 1, "color": "FF2196F3"}],
    "name": "Overview", "id": 1, "accountId": 1, "editRoleId": 3, "viewRoleId": 4, "createdByUserId": 5})";

// The graph above with one key replaced by the given JSON text, or removed when it is empty.
QByteArray graphWith(const char* key, const QByteArray& value) {
    // ordered_json keeps the key order of graphJson, so each variant differs from it in the one
    // key only.
    nlohmann::ordered_json graph = nlohmann::ordered_json::parse(graphJson.toStdString());
    if (value.isEmpty())
        graph.erase(key);
    else
        graph[key] = nlohmann::ordered_json::parse(value.toStdString());
    return QByteArray::fromStdString(graph.dump());
}

} // namespace

class TestTrendModels : public QObject {
    Q_OBJECT

private slots:
    void savedGraphFixtureRoundTripsKeyForKey();
    void savedGraphRequiresEveryKey_data();
    void savedGraphRequiresEveryKey();
    void seriesColours_data();
    void seriesColours();
    void seriesWholeFieldsTakeTheIntegerPart();
    void fromModelIsADeepCopy();
    void seriesValues_data();
    void seriesValues();
    void seriesValuesWriter();
    void dateTimeForms_data();
    void dateTimeForms();
    void isoTextsRead_data();
    void isoTextsRead();
};

// Each graph in the fixture file is read and written back. The whole list is then compared with
// the file reparsed, both dumped with a two-space indent. Because ordered_json keeps key order, a
// match needs the same keys in the same order with the same values, while the file's own
// whitespace does not matter.
void TestTrendModels::savedGraphFixtureRoundTripsKeyForKey() {
    QFile file(QStringLiteral(BRENVOX_FIXTURE_DIR "/hmi/saved_graphs.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const JsonDocumentPointer document = parse(text);
    nlohmann::ordered_json written = nlohmann::ordered_json::array();
    for (JsonValue graph : asArray(document->root(), "the answer"))
        written.push_back(SavedTrendGraphModel::fromJson(graph)->toJson());

    QCOMPARE(QString::fromStdString(written.dump(2)),
             QString::fromStdString(nlohmann::ordered_json::parse(text.toStdString()).dump(2)));
}

// Each of the seven top-level keys gives two rows, missing and null, so 14 rows. Added to these
// are wrong kinds at the top level, each series key left out in turn, and a null or numeric
// colour. fromJson must throw FormatException for every row.
void TestTrendModels::savedGraphRequiresEveryKey_data() {
    QTest::addColumn<QByteArray>("json");
    for (const char* key :
         {"seriesList", "name", "id", "accountId", "editRoleId", "viewRoleId", "createdByUserId"}) {
        // addRow fills %s from key, printf-style, to name the row.
        QTest::addRow("%s missing", key) << graphWith(key, {});
        QTest::addRow("%s null", key) << graphWith(key, "null");
    }
    QTest::newRow("name as number") << graphWith("name", "3");
    QTest::newRow("id as text") << graphWith("id", R"("1")");
    QTest::newRow("series not an object") << graphWith("seriesList", "[1]");
    for (const char* key : {"deviceId", "channelId", "color"}) {
        nlohmann::ordered_json series = {{"deviceId", 101}, {"channelId", 1}, {"color", "FF2196F3"}};
        series.erase(key);
        QTest::addRow("series %s missing", key)
            << graphWith("seriesList", QByteArray::fromStdString("[" + series.dump() + "]"));
    }
    QTest::newRow("series colour null")
        << graphWith("seriesList", R"([{"deviceId": 101, "channelId": 1, "color": null}])");
    QTest::newRow("series colour as number")
        << graphWith("seriesList", R"([{"deviceId": 101, "channelId": 1, "color": 4280391411}])");
}

void TestTrendModels::savedGraphRequiresEveryKey() {
    QFETCH(QByteArray, json);
    const JsonDocumentPointer document = parse(json);

    QVERIFY_THROWS_EXCEPTION(FormatException, SavedTrendGraphModel::fromJson(document->root()));
}

// The colour is read as hexadecimal ARGB regardless of case and written back as eight upper-case
// digits. A "#" or "0x" prefix, or an empty text, is refused and gives 0xFFFF9800 instead. Six
// digits leave alpha at zero, written back with leading zeros. A ninth digit is dropped, because
// only the low 32 bits are kept.
void TestTrendModels::seriesColours_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint32>("argb");
    QTest::addColumn<QString>("writtenText");
    QTest::newRow("upper case") << QByteArray("FF2196F3") << 0xFF2196F3u << "FF2196F3";
    QTest::newRow("lower case") << QByteArray("ff2196f3") << 0xFF2196F3u << "FF2196F3";
    QTest::newRow("hash gives orange") << QByteArray("#FF2196F3") << 0xFFFF9800u << "FFFF9800";
    QTest::newRow("prefix gives orange") << QByteArray("0xFF2196F3") << 0xFFFF9800u << "FFFF9800";
    QTest::newRow("empty gives orange") << QByteArray("") << 0xFFFF9800u << "FFFF9800";
    QTest::newRow("six digits, no alpha") << QByteArray("2196f3") << 0x002196F3u << "002196F3";
    QTest::newRow("above 32 bits keeps the low ones") << QByteArray("1FF2196F3") << 0xFF2196F3u << "FF2196F3";
}

void TestTrendModels::seriesColours() {
    QFETCH(QByteArray, text);
    QFETCH(quint32, argb);
    QFETCH(QString, writtenText);
    // The row's text is spliced in as is, so it becomes the "color" string of a lone series
    // object.
    const JsonDocumentPointer document =
        parse(R"({"deviceId": 101, "channelId": 1, "color": ")" + text + R"("})");
    const std::shared_ptr<TrendSeriesModel> series = TrendSeriesModel::fromJson(document->root());

    QCOMPARE(series->color.rgba(), argb);
    QCOMPARE(written(series->toJson()), R"({"deviceId":101,"channelId":1,"color":")" + writtenText + R"("})");
}

// Every whole field takes the integer part toward zero: 12.7 gives 12, -3.2 gives -3, -4.5 gives
// -4 and 57.0 gives 57.
void TestTrendModels::seriesWholeFieldsTakeTheIntegerPart() {
    const JsonDocumentPointer document = parse(R"({"seriesList": [{"deviceId": 12.7, "channelId": -3.2,
        "color": "FF2196F3"}], "name": "A", "id": 57.0, "accountId": 1.9, "editRoleId": 3.5, "viewRoleId": -4.5,
        "createdByUserId": 5.5})");
    const std::shared_ptr<SavedTrendGraphModel> graph = SavedTrendGraphModel::fromJson(document->root());

    QCOMPARE(graph->seriesList.at(0)->deviceId, 12);
    QCOMPARE(graph->seriesList.at(0)->channelId, -3);
    QCOMPARE(graph->id, 57);
    QCOMPARE(graph->accountId, 1);
    QCOMPARE(graph->editRoleId, 3);
    QCOMPARE(graph->viewRoleId, -4);
    QCOMPARE(graph->createdByUserId, 5);
}

// Equal JSON shows the copy holds the same values. The distinct series pointer and the edits below
// show that changing the copy's series, its list or its name leaves the original untouched.
void TestTrendModels::fromModelIsADeepCopy() {
    const JsonDocumentPointer document = parse(graphJson);
    const std::shared_ptr<SavedTrendGraphModel> original = SavedTrendGraphModel::fromJson(document->root());

    const std::shared_ptr<SavedTrendGraphModel> copy = SavedTrendGraphModel::fromModel(*original);

    QCOMPARE(written(copy->toJson()), written(original->toJson()));
    QVERIFY(copy->seriesList.at(0) != original->seriesList.at(0));
    copy->seriesList.at(0)->channelId = 9;
    copy->seriesList.push_back(std::make_shared<TrendSeriesModel>());
    copy->name = QStringLiteral("Edited");
    QCOMPARE(original->seriesList.size(), size_t(1));
    QCOMPARE(original->seriesList.at(0)->channelId, 1);
    QCOMPARE(original->name, "Overview");
}

// The channel number may be a real with no fraction, as 3.0 in the second row, and a timestamp may
// carry Z or no zone. Every row with reads false must throw FormatException.
void TestTrendModels::seriesValues_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("samples");
    QTest::newRow("empty samples") << QByteArray(R"({"channelNumber": 3, "channelData": []})") << true << 0;
    QTest::newRow("two samples")
        << QByteArray(
               R"({"channelNumber": 3.0, "channelData": [{"value": 1, "timestamp": "2024-03-01T10:00:00Z"},
                       {"value": 2.5, "timestamp": "2024-03-01T10:05:00"}]})")
        << true << 2;
    QTest::newRow("channel number missing") << QByteArray(R"({"channelData": []})") << false << 0;
    QTest::newRow("samples missing") << QByteArray(R"({"channelNumber": 3})") << false << 0;
    QTest::newRow("sample without timestamp")
        << QByteArray(R"({"channelNumber": 3, "channelData": [{"value": 1}]})") << false << 0;
    QTest::newRow("sample without value")
        << QByteArray(R"({"channelNumber": 3, "channelData": [{"timestamp": "2024-03-01T10:00:00Z"}]})")
        << false << 0;
    QTest::newRow("sample value as text")
        << QByteArray(
               R"({"channelNumber": 3, "channelData": [{"value": "1", "timestamp": "2024-03-01T10:00:00Z"}]})")
        << false << 0;
    QTest::newRow("answer not an object") << QByteArray(R"([])") << false << 0;
}

void TestTrendModels::seriesValues() {
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(int, samples);
    const JsonDocumentPointer document = parse(json);
    if (!reads) {
        QVERIFY_THROWS_EXCEPTION(FormatException, TrendSeriesValuesModel::fromJson(document->root()));
        return;
    }
    const TrendSeriesValuesModel series = TrendSeriesValuesModel::fromJson(document->root());

    // deviceId is not read from this answer, and the test expects it to stay 0.
    QCOMPARE(series.channelNumber, 3);
    QCOMPARE(series.deviceId, 0);
    QCOMPARE(int(series.channelData.size()), samples);
}

void TestTrendModels::seriesValuesWriter() {
    const JsonDocumentPointer document = parse(R"({"channelNumber": 3, "channelData": [
        {"value": 1, "timestamp": "2024-03-01T10:00:00Z"}, {"value": 2.5, "timestamp": "2024-03-01T10:05:00.25"}]})");

    QCOMPARE(written(TrendSeriesValuesModel::fromJson(document->root()).toJson()),
             R"({"channelNumber":3,"channelData":[{"value":1.0,"timestamp":"2024-03-01T10:00:00.000Z"},)"
             R"({"value":2.5,"timestamp":"2024-03-01T10:05:00.250"}]})");
}

// The default form differs from the ISO form by a space instead of T. An offset time is written as
// UTC: midnight at +02:00 (7200 s) becomes 22:00 the day before, 2024-02-29, since 2024 is a leap
// year. Years below 1000 are padded to four digits. A five-digit year stays bare in the default
// form but takes a sign and six digits in ISO form.
void TestTrendModels::dateTimeForms_data() {
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("defaultForm");
    QTest::addColumn<QString>("isoForm");
    QTest::newRow("UTC") << QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC) << "2024-03-01 10:00:00.000Z"
                         << "2024-03-01T10:00:00.000Z";
    QTest::newRow("local") << QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7, 42), Qt::LocalTime)
                           << "2024-03-01 09:05:07.042"
                           << "2024-03-01T09:05:07.042";
    QTest::newRow("offset written as UTC")
        << QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::OffsetFromUTC, 7200) << "2024-02-29 22:00:00.000Z"
        << "2024-02-29T22:00:00.000Z";
    QTest::newRow("small year") << QDateTime(QDate(33, 1, 2), QTime(3, 4), Qt::UTC)
                                << "0033-01-02 03:04:00.000Z"
                                << "0033-01-02T03:04:00.000Z";
    QTest::newRow("large year") << QDateTime(QDate(12345, 1, 2), QTime(3, 4), Qt::UTC)
                                << "12345-01-02 03:04:00.000Z"
                                << "+012345-01-02T03:04:00.000Z";
}

void TestTrendModels::dateTimeForms() {
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, defaultForm);
    QFETCH(QString, isoForm);

    QCOMPARE(DateTimeText::defaultForm(dateTime), defaultForm);
    QCOMPARE(DateTimeText::isoForm(dateTime), isoForm);
}

// Every valid row spells 10:00 UTC on 2024-03-01 differently: 07:30 at -02:30 and 12:00 at +0200
// both move to 10:00Z. Only milliseconds are kept, so .1234567 gives 123 ms, and a comma works as
// the decimal sign. Without a zone, the time is read as local.
void TestTrendModels::isoTextsRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: the text is refused
    const QDateTime tenUtc(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    QTest::newRow("Z") << "2024-03-01T10:00:00Z" << tenUtc;
    QTest::newRow("lower-case z with milliseconds") << "2024-03-01T10:00:00.000z" << tenUtc;
    QTest::newRow("negative offset") << "2024-03-01T07:30:00-02:30" << tenUtc;
    QTest::newRow("compact offset") << "2024-03-01T12:00:00+0200" << tenUtc;
    QTest::newRow("basic format") << "20240301T100000Z" << tenUtc;
    QTest::newRow("seven fraction digits") << "2024-03-01T10:00:00.1234567Z" << tenUtc.addMSecs(123);
    QTest::newRow("comma fraction") << "2024-03-01T10:00:00,5Z" << tenUtc.addMSecs(500);
    QTest::newRow("minutes only, local")
        << "2024-03-01T10:00" << QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::LocalTime);
    QTest::newRow("date only, local")
        << "2024-03-01" << QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime);
    // An invalid QDateTime in expected marks a text that parseIso must refuse by throwing.
    QTest::newRow("hour 25") << "2024-03-01T25:00:00Z" << QDateTime();
    QTest::newRow("trailing text") << "2024-03-01T10:00:00Z later" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

// The timeSpec is compared as well because QDateTime equality compares only the instant. A result
// in the wrong kind of zone could otherwise pass whenever both name the same moment.
void TestTrendModels::isoTextsRead() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    if (!expected.isValid()) {
        QVERIFY_THROWS_EXCEPTION(FormatException, DateTimeText::parseIso(text));
        return;
    }
    const QDateTime read = DateTimeText::parseIso(text);

    QCOMPARE(read, expected);
    QCOMPARE(read.timeSpec(), expected.timeSpec());
}

QTEST_GUILESS_MAIN(TestTrendModels)
#include "test_trend_models.moc"
