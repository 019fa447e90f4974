/*
 * Checks DeviceTileContent and SnoozeRule on records built in the test, with no server. It covers
 * when a snooze counts; the header, detail, search and second-line texts; and the channel card's
 * gauge centre and colour. It also covers which value and alert definitions belong to a channel,
 * by slot number or by database id, and the new alert definition and trend graph made for a
 * channel. Times are measured from the fixed now, and cleanup empties bvxdata so the signed-in
 * account and user one test sets do not carry into the next.
 */
#include "bvxdata/bvxdata.h"
#include "data/models/account_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/snooze_rule.h"
#include "data/models/trend_series_model.h"
#include "data/models/user_model.h"
#include "screens/devices/device_tile.h"

#include <QtTest>

namespace {

// Fixed instant that all snoozes are measured from.
const QDateTime now(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

// A snooze that began minutesAgo before now, negative for one ahead; its id is set to minutesAgo
// so two snoozes in one list differ. snooze(30, 60) began at 11:30 and lasts until 12:30.
std::shared_ptr<DeviceSnoozesDTO> snooze(qint64 minutesAgo, std::optional<qint64> duration) {
    auto made = std::make_shared<DeviceSnoozesDTO>();
    made->id = minutesAgo;
    made->scheduledStart = now.addSecs(-minutesAgo * 60);
    made->durationInMinutes = duration;
    return made;
}

// A channel with its database id and slot text; the name "Level" and units "ft" show up as the
// trend graph's name and the fallback unit.
std::shared_ptr<ChannelModel> channel(std::optional<qint64> id, std::optional<QString> slot) {
    auto made = std::make_shared<ChannelModel>();
    made->id = id;
    made->channelId = std::move(slot);
    made->channelName = QStringLiteral("Level");
    made->units = QStringLiteral("ft");
    return made;
}

// A reading for the channel number channelId; nullopt gives one with no channel number.
std::shared_ptr<ValueModel> value(std::optional<qint64> channelId, std::optional<QString> text) {
    auto made = std::make_shared<ValueModel>();
    made->channelId = channelId;
    made->valueAsString = std::move(text);
    return made;
}

// An alert definition named High on channelId, active or not.
std::shared_ptr<AlertDefinitionWithMetadataModel> definition(qint64 channelId, bool active) {
    auto made = std::make_shared<AlertDefinitionModel>();
    made->channelId = channelId;
    made->name = QStringLiteral("High");
    made->action = QStringLiteral("OnThreshold(1,>0,text)");
    made->alertsActive = active;
    return std::make_shared<AlertDefinitionWithMetadataModel>(made);
}

// Device 7 in account 1 at location 2, the ids the new definition and trend series copy.
DeviceModel device(QString partNumber) {
    DeviceModel made;
    made.id = 7;
    made.accountId = 1;
    made.locationId = 2;
    made.partNumber = std::move(partNumber);
    return made;
}

} // namespace

// What a device tile shows and builds, from the records alone.
class TestDeviceTile : public QObject {
    Q_OBJECT

private slots:
    // Empties the caches, including the account and user that newDefinitionAndTrendGraph sets.
    void cleanup() { bvxdata::clearAll(); }

    void snoozeCounts_data();
    void snoozeCounts();
    void namesAreCutAtSixteen_data();
    void namesAreCutAtSixteen();
    void secondLine();
    void gaugeCentre_data();
    void gaugeCentre();
    void addressingByPlace_data();
    void addressingByPlace();
    void segmentIsRedOnlyWithActiveRows();
    void newDefinitionAndTrendGraph();
};

// Around the end of a snooze: one that ends exactly now (began 60 minutes ago, lasts 60) no longer
// counts, one without a duration counts for good once begun, and one 10 minutes ahead does not
// count yet.
void TestDeviceTile::snoozeCounts_data() {
    QTest::addColumn<qint64>("minutesAgo");
    QTest::addColumn<std::optional<qint64>>("duration");
    QTest::addColumn<bool>("active");
    QTest::newRow("started, within its duration") << qint64(30) << std::optional<qint64>(60) << true;
    QTest::newRow("started, no duration") << qint64(5000) << std::optional<qint64>() << true;
    QTest::newRow("expired") << qint64(90) << std::optional<qint64>(60) << false;
    QTest::newRow("ends now") << qint64(60) << std::optional<qint64>(60) << false;
    QTest::newRow("in the future") << qint64(-10) << std::optional<qint64>(60) << false;
}

// An expired snooze no longer hides an active alert.
void TestDeviceTile::snoozeCounts() {
    QFETCH(qint64, minutesAgo);
    QFETCH(std::optional<qint64>, duration);
    QFETCH(bool, active);
    DeviceModel alarmed = device(QStringLiteral("KV-1"));
    alarmed.alertsActive = true;
    const auto first = snooze(minutesAgo, duration);
    // Began 10 minutes ago with 60 to run, so it is active in every row and is returned when the
    // first is not.
    const auto later = snooze(10, 60);
    alarmed.snoozes = std::vector{first, later};
    QCOMPARE(SnoozeRule::isSnoozeActive(*first, now), active);
    // The first active one, which may be the later entry.
    QCOMPARE(SnoozeRule::firstActiveSnooze(alarmed, now), active ? first : later);
    // With the first snooze alone, the alarmed device shows Snoozed or Alarm by that snooze.
    alarmed.snoozes = std::vector{first};
    QCOMPARE(DeviceTileContent::status(alarmed, now),
             active ? DeviceTileContent::Status::Snoozed : DeviceTileContent::Status::Alarm);
    // No snooze list at all gives no snooze.
    alarmed.snoozes.reset();
    QVERIFY(!SnoozeRule::firstActiveSnooze(alarmed, now));
}

// Names keep at most 16 characters, so the 17th is dropped; an absent name reads null.
void TestDeviceTile::namesAreCutAtSixteen_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("header");
    QTest::newRow("16") << std::optional<QString>("North Lift Stati") << "Location - North Lift Stati";
    QTest::newRow("17") << std::optional<QString>("North Lift Statio") << "Location - North Lift Stati";
    QTest::newRow("none") << std::optional<QString>() << "Location - null";
}

void TestDeviceTile::namesAreCutAtSixteen() {
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, header);
    LocationModel location;
    location.name = name;
    QCOMPARE(DeviceTileContent::headerText(location), header);
    DeviceModel shown = device(QStringLiteral("KV"));
    shown.serialNumber = QStringLiteral("SN1");
    // The detail text is the header without its 11-character "Location - " prefix, then the
    // serial.
    QCOMPARE(DeviceTileContent::detailText(shown, location), header.mid(11) + " - SN1");
    // Absent texts read "null" in the search text, so a search for "null" finds them.
    DeviceModel bare;
    // The location name enters the search text whole, even the 17-character one that the header
    // cuts.
    QCOMPARE(DeviceTileContent::searchText(bare, location), "null null null " + name.value_or("null"));
}

void TestDeviceTile::secondLine() {
    DeviceModel shown = device(QStringLiteral("KV"));
    // Values not yet loaded.
    QCOMPARE(DeviceTileContent::secondLine(shown), QStringLiteral("Fetching data..."));
    shown.values = bvxdata::makeList<ValueModel>();
    // Loaded but empty.
    QCOMPARE(DeviceTileContent::secondLine(shown), QStringLiteral("No data"));
    const auto stamped = value(1, "3");
    stamped->timeStamp = QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 45), Qt::UTC);
    shown.values->push_back(stamped);
    // The stamp 10:20:30 and 45 ms is written with three millisecond digits and Z.
    QCOMPARE(DeviceTileContent::secondLine(shown), QStringLiteral("2024-05-01 10:20:30.045Z"));
}

// The value text is parsed for the gauge and shown as given. A number above the 0 to 100 range is
// kept, not held to it. Empty value units fall back to the channel's. A word, NaN, a number too
// big for a double, or no text leaves the gauge at 0.
void TestDeviceTile::gaugeCentre_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<QString>>("valueUnits");
    QTest::addColumn<int>("centre");
    QTest::addColumn<double>("gauge");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("unit");
    using S = std::optional<QString>;
    const int loading = int(DeviceTileContent::Centre::Loading);
    const int noData = int(DeviceTileContent::Centre::NoData);
    const int shownValue = int(DeviceTileContent::Centre::Value);
    QTest::newRow("before the load") << false << S() << S() << loading << 0.0 << ""
                                     << "";
    QTest::newRow("no value") << true << S() << S() << noData << 0.0 << "--"
                              << "Data";
    QTest::newRow("a number, over the range")
        << true << S("250.5") << S("psi") << shownValue << 250.5 << "250.5"
        << "psi";
    QTest::newRow("empty units take the channel's") << true << S("-3") << S("") << shownValue << -3.0 << "-3"
                                                    << "ft";
    QTest::newRow("absent text") << true << S() << S() << shownValue << 0.0 << ""
                                 << "ft";
    QTest::newRow("NaN") << true << S("NaN") << S() << shownValue << 0.0 << "NaN"
                         << "ft";
    QTest::newRow("a word") << true << S("OFFLINE") << S() << shownValue << 0.0 << "OFFLINE"
                            << "ft";
    QTest::newRow("beyond a double") << true << S("1e999") << S() << shownValue << 0.0 << "1e999"
                                     << "ft";
}

void TestDeviceTile::gaugeCentre() {
    QFETCH(bool, loaded);
    QFETCH(std::optional<QString>, text);
    QFETCH(std::optional<QString>, valueUnits);
    QFETCH(int, centre);
    QFETCH(double, gauge);
    QFETCH(QString, shown);
    QFETCH(QString, unit);
    DeviceModel shownDevice = device(QStringLiteral("RTU"));
    const auto watched = channel(40, "4");
    if (loaded) {
        shownDevice.values = bvxdata::makeList<ValueModel>();
        // A reading for channel 41 only, so the list is loaded but holds nothing for channel 40
        // unless a match is added below.
        shownDevice.values->push_back(value(41, "9"));
        if (centre == int(DeviceTileContent::Centre::Value)) {
            const auto match = value(40, text);
            match->units = valueUnits;
            // No text at all stands for an absent value text.
            shownDevice.values->push_back(match);
        }
    }
    const QVariantMap card = DeviceTileContent::channelCard(shownDevice, *watched);
    QCOMPARE(card.value("centre").toInt(), centre);
    QCOMPARE(card.value("gaugeValue").toDouble(), gauge);
    QCOMPARE(card.value("valueText").toString(), shown);
    QCOMPARE(card.value("unitText").toString(), unit);
    // The range is 0 to 100 in every row.
    QCOMPARE(card.value("rangeMin").toDouble(), 0.0);
    QCOMPARE(card.value("rangeMax").toDouble(), 100.0);
}

// A part number starting with upper-case KV addresses values and definitions by slot number; QM
// addresses values by slot and definitions by id; lower-case kv uses id for both. A slot without a
// number finds the value that has no channel number. Then KV finds no definition and allows
// neither adding an alert nor trending, while QM still finds its definition by id and allows
// trending.
void TestDeviceTile::addressingByPlace_data() {
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<qint64>("valueChannel"); // the value it shows, by the number it carries
    QTest::addColumn<qint64>("rowChannel");   // the definition listed under it
    QTest::addColumn<bool>("canAddAlert");
    QTest::addColumn<bool>("canTrend");
    // Channel id 40, slot as given; values for channel numbers 3 and 40, definitions for 3 and 40.
    QTest::newRow("KV: slot everywhere") << "KV-200"
                                         << "3" << qint64(3) << qint64(3) << true << true;
    QTest::newRow("QM: value by slot, rows by id") << "QM-4"
                                                   << "3" << qint64(3) << qint64(40) << true << true;
    QTest::newRow("lower-case kv: id") << "kv-100"
                                       << "3" << qint64(40) << qint64(40) << true << true;
    QTest::newRow("KV, slot without a number") << "KV-50"
                                               << "A1" << qint64(-1) << qint64(-1) << false << false;
    QTest::newRow("QM, slot without a number") << "QM-4"
                                               << "A1" << qint64(-1) << qint64(40) << false << true;
}

void TestDeviceTile::addressingByPlace() {
    QFETCH(QString, partNumber);
    QFETCH(QString, slot);
    QFETCH(qint64, valueChannel);
    QFETCH(qint64, rowChannel);
    QFETCH(bool, canAddAlert);
    QFETCH(bool, canTrend);
    DeviceModel shown = device(partNumber);
    const auto watched = channel(40, slot);
    // Readings for numbers 3 and 40 and one with no channel number.
    shown.values = bvxdata::makeList<ValueModel>();
    *shown.values = {value(3, "3"), value(40, "40"), value(std::nullopt, "none")};
    shown.alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
    *shown.alertDefinitions = {definition(3, false), definition(40, false)};

    const std::shared_ptr<ValueModel> found = DeviceTileContent::latestValue(shown, *watched);
    QVERIFY(found);
    // A slot without a number takes the first value without a channel number.
    QCOMPARE(found->channelId.value_or(-1), valueChannel);
    const auto rows = DeviceTileContent::alertRows(shown, *watched);
    // A rowChannel of -1 means no definition is listed.
    QCOMPARE(rows.size(), size_t(rowChannel < 0 ? 0 : 1));
    if (rowChannel >= 0)
        QCOMPARE(rows.front()->alertDefinition->channelId, rowChannel);
    const QVariantMap card = DeviceTileContent::channelCard(shown, *watched);
    QCOMPARE(card.value("canAddAlert").toBool(), canAddAlert);
    QCOMPARE(card.value("canTrend").toBool(), canTrend);
    // The builders return null exactly when the card disallows the action.
    QCOMPARE(DeviceTileContent::newAlertDefinition(shown, *watched) != nullptr, canAddAlert);
    QCOMPARE(DeviceTileContent::trendGraph(shown, *watched) != nullptr, canTrend);
}

void TestDeviceTile::segmentIsRedOnlyWithActiveRows() {
    DeviceModel shown = device(QStringLiteral("RTU"));
    const auto watched = channel(40, "4");
    // The channel's own alert flag does not bring the alarm colour; with no definitions the
    // segment keeps the colour checked below.
    watched->alertsActive = true;
    QCOMPARE(DeviceTileContent::channelCard(shown, *watched).value("segmentColor").value<QColor>(),
             QColor::fromRgba(0xFF09AD2C));
    shown.alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
    // An active definition on channel 40 gives the alarm colour.
    shown.alertDefinitions->push_back(definition(40, true));
    const QVariantMap card = DeviceTileContent::channelCard(shown, *watched);
    QCOMPARE(card.value("segmentColor").value<QColor>(), DeviceTileContent::alarmSegment);
    const QVariantMap row = card.value("alertRows").toList().value(0).toMap();
    // The row title is slot, colon, definition name; the subtitle is the action.
    QCOMPARE(row.value("title").toString(), QStringLiteral("4: High"));
    QCOMPARE(row.value("subtitle").toString(), QStringLiteral("OnThreshold(1,>0,text)"));
    QVERIFY(row.value("active").toBool());
}

void TestDeviceTile::newDefinitionAndTrendGraph() {
    const DeviceModel shown = device(QStringLiteral("QM-4"));
    const auto watched = channel(40, "3");
    // QM-4 with channel id 40 and slot "3": the new definition names the channel by slot, 3, while
    // the trend series names it by id, 40.
    const auto created = DeviceTileContent::newAlertDefinition(shown, *watched);
    QVERIFY(created && created->alertContacts.empty() && created->alertHistory.empty());
    const AlertDefinitionModel& made = *created->alertDefinition;
    // Defaults, with account, location and device ids copied from the device; the name is an empty
    // string, not absent.
    QCOMPARE(made.id, std::optional<qint64>(0));
    QCOMPARE(made.accountId, std::optional<qint64>(1));
    QCOMPARE(made.locationId, 2);
    QCOMPARE(made.name, std::optional<QString>(QString()));
    QCOMPARE(made.isActive, 1);
    QCOMPARE(made.action, std::optional<QString>("OnThreshold(0,>0,text,email)"));
    QCOMPARE(made.message, std::optional<QString>("%devname% %val% %timestamp%"));
    QCOMPARE(made.repeat, 0);
    QCOMPARE(made.timeThreshold, std::optional<qint64>(30));
    QCOMPARE(made.channelId, std::optional<qint64>(3));
    QCOMPARE(made.deviceId, std::optional<qint64>(7));
    QCOMPARE(made.bitmask, 65535);
    QVERIFY(!made.alertsActive);

    // Without a signed-in account or user the ids are 0; the QM series names the channel by id.
    std::shared_ptr<SavedTrendGraphModel> graph = DeviceTileContent::trendGraph(shown, *watched);
    QVERIFY(graph);
    QCOMPARE(graph->id, -1);
    // The graph takes the channel's name.
    QCOMPARE(graph->name, QStringLiteral("Level"));
    QCOMPARE(graph->accountId, 0);
    QCOMPARE(graph->createdByUserId, 0);
    QCOMPARE(graph->seriesList.size(), size_t(1));
    QCOMPARE(graph->seriesList.front()->deviceId, 7);
    QCOMPARE(graph->seriesList.front()->channelId, 40);
    QCOMPARE(graph->seriesList.front()->color, QColor::fromRgba(0xFF2196F3));
    // Once an account (first value 5) and a user with id 9 are set, the graph takes their ids.
    bvxdata::currentAccount = std::make_shared<AccountModel>(AccountModel{5, 0, 0, 0, 0});
    bvxdata::currentUser = std::make_shared<UserModel>();
    bvxdata::currentUser->id = 9;
    graph = DeviceTileContent::trendGraph(shown, *watched);
    QCOMPARE(graph->accountId, 5);
    QCOMPARE(graph->createdByUserId, 9);
}

QTEST_GUILESS_MAIN(TestDeviceTile)
#include "test_device_tile.moc"
