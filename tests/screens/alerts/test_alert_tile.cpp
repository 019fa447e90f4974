/*
 * Checks AlertTileContent's functions on hand-built AlertTile values. It covers the header status
 * chosen from the device's snoozes and the definition's alert flag, and the history card taken
 * from the entry that is newest in whole minutes. It also covers the timestamp text rebuilt from
 * the service's ISO string and the texts that write null for absent values. Each case starts from
 * tile(), so every record a function reads exists, and every time is measured against the fixed
 * noon rather than the clock.
 */
#include "data/api/json_document.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_history_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "screens/alerts/alert_tile.h"

#include <QtTest>

namespace {

// Fixed instant standing in for now: status() gets it directly and historyCard() through a clock
// lambda, and snooze() and entry() place their times relative to it, so no result depends on when
// the test runs.
const QDateTime noon = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// A snooze starting startOffsetMinutes from noon, negative for one already begun; snooze(-30, 240)
// starts at 11:30 and runs to 15:30, so it covers noon, while snooze(-120, 60) ended at 11:00.
std::shared_ptr<DeviceSnoozesDTO> snooze(qint64 startOffsetMinutes, std::optional<qint64> minutes) {
    auto made = std::make_shared<DeviceSnoozesDTO>();
    made->scheduledStart = noon.addSecs(startOffsetMinutes * 60);
    made->durationInMinutes = minutes;
    return made;
}

// A history entry ageSeconds before noon, negative for one in the future; the rows read a
// clearReadingId of 0 as an Active card and a nonzero one, here 7, as Cleared.
std::shared_ptr<AlertHistoryModel> entry(qint64 ageSeconds, qint64 clearReadingId) {
    auto made = std::make_shared<AlertHistoryModel>();
    made->timeStamp = noon.addSecs(-ageSeconds);
    made->clearReadingId = clearReadingId;
    return made;
}

// Every shared pointer gets a default record with no field set, so the functions under test can
// dereference each part and the texts test starts with every value absent.
AlertTile tile() {
    AlertTile made;
    made.device = std::make_shared<DeviceModel>();
    made.location = std::make_shared<LocationModel>();
    made.definition =
        std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>());
    made.channel = std::make_shared<ChannelModel>();
    return made;
}

using Snoozes = std::vector<std::shared_ptr<DeviceSnoozesDTO>>;
using History = std::vector<std::shared_ptr<AlertHistoryModel>>;

} // namespace

// addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Snoozes)
Q_DECLARE_METATYPE(History)
Q_DECLARE_METATYPE(AlertTileContent::Status)

// What an alert tile shows: its header icon, the newest history entry's card, and its texts with the
// missing values.
class TestAlertTile : public QObject {
    Q_OBJECT

private slots:
    void statusIcon_data();
    void statusIcon();
    void newestEntryByWholeMinutes_data();
    void newestEntryByWholeMinutes();
    void timestampText_data();
    void timestampText();
    void textsShowNullForMissingValues();
};

// A running snooze shows Snoozed even over an alarm; a snooze that has ended or not yet begun is
// ignored, leaving Active when the definition's alerts are active and Normal otherwise.
void TestAlertTile::statusIcon_data() {
    QTest::addColumn<Snoozes>("snoozes");
    QTest::addColumn<bool>("alarmed");
    QTest::addColumn<AlertTileContent::Status>("status");
    using Status = AlertTileContent::Status;
    QTest::newRow("running snooze over an alarm") << Snoozes{snooze(-30, 240)} << true << Status::Snoozed;
    // Without a duration, a snooze that has begun has no end.
    QTest::newRow("begun snooze without a duration")
        << Snoozes{snooze(-30, std::nullopt)} << false << Status::Snoozed;
    QTest::newRow("expired snooze, alarm") << Snoozes{snooze(-120, 60)} << true << Status::Active;
    // Starts at 12:30, so at noon it does not count yet.
    QTest::newRow("snooze yet to begin, alarm") << Snoozes{snooze(30, 60)} << true << Status::Active;
    QTest::newRow("snooze yet to begin, quiet") << Snoozes{snooze(30, 60)} << false << Status::Normal;
    QTest::newRow("no snoozes, quiet") << Snoozes{} << false << Status::Normal;
}

void TestAlertTile::statusIcon() {
    QFETCH(Snoozes, snoozes);
    QFETCH(bool, alarmed);
    QFETCH(AlertTileContent::Status, status);
    AlertTile shown = tile();
    shown.device->snoozes = snoozes;
    // The alarm is set through the definition's alertsActive flag.
    shown.definition->alertDefinition->alertsActive = alarmed;
    QCOMPARE(int(AlertTileContent::status(shown, noon)), int(status));
}

// Entries are compared by age truncated to whole minutes, and on equal minutes the one earlier in
// the list is kept.
void TestAlertTile::newestEntryByWholeMinutes_data() {
    QTest::addColumn<History>("history");
    QTest::addColumn<QString>("status"); // empty: no card
    QTest::newRow("none") << History{} << QString();
    // 30 and 50 seconds both truncate to 0 minutes, so the first entry, the cleared one, is kept.
    QTest::newRow("30 and 50 seconds tie: the first wins")
        << History{entry(50, 7), entry(30, 0)} << "Cleared";
    QTest::newRow("the tie the other way") << History{entry(30, 0), entry(50, 7)} << "Active";
    // 90 seconds is 1 whole minute against 0, so the 30-second entry counts as newer.
    QTest::newRow("90 seconds is a whole minute older") << History{entry(90, 7), entry(30, 0)} << "Active";
    // An entry 120 seconds ahead of noon counts as newer than one 60 seconds old.
    QTest::newRow("a future entry wins") << History{entry(60, 0), entry(-120, 7)} << "Cleared";
}

void TestAlertTile::newestEntryByWholeMinutes() {
    QFETCH(History, history);
    QFETCH(QString, status);
    AlertTile shown = tile();
    shown.definition->alertHistory = history;
    // historyCard reads the time through the callable, here fixed at noon.
    const std::optional<AlertTileContent::HistoryCard> card =
        AlertTileContent::historyCard(shown, [] { return noon; });
    // An empty expected status stands for no card, which only the empty history gives.
    QCOMPARE(card.has_value(), !status.isEmpty());
    if (card) {
        QCOMPARE(card->statusText, status);
        QCOMPARE(card->active, status == QLatin1String("Active"));
    }
}

// The text keeps the service's fraction to six digits: longer is cut and shorter is padded. An
// exact millisecond is shown with three digits and a whole second as .000. An offset is turned
// into UTC with Z, a time without a zone gets no Z, and the basic form with a comma is read too.
void TestAlertTile::timestampText_data() {
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("shown");
    // The service's digits down to the microsecond, read from its answer.
    QTest::newRow("UTC with microseconds") << "2026-03-01T11:59:30.123456Z"
                                           << "Timestamp: 2026-03-01 11:59:30.123456Z";
    QTest::newRow("one microsecond") << "2026-03-01T11:59:30.000001Z"
                                     << "Timestamp: 2026-03-01 11:59:30.000001Z";
    QTest::newRow("past microseconds cut") << "2026-03-01T11:59:30.1234569Z"
                                           << "Timestamp: 2026-03-01 11:59:30.123456Z";
    QTest::newRow("four digits padded") << "2026-03-01T11:59:30.1234Z"
                                        << "Timestamp: 2026-03-01 11:59:30.123400Z";
    // 123000 microseconds is a whole 123 milliseconds, so only three digits are shown.
    QTest::newRow("zero microseconds not shown") << "2026-03-01T11:59:30.123000Z"
                                                 << "Timestamp: 2026-03-01 11:59:30.123Z";
    QTest::newRow("UTC whole second") << "2026-03-01T11:59:30Z"
                                      << "Timestamp: 2026-03-01 11:59:30.000Z";
    // 05:59:30 at -06:00 plus six hours is 11:59:30 UTC.
    QTest::newRow("offset, shown in UTC") << "2026-03-01T05:59:30.500250-06:00"
                                          << "Timestamp: 2026-03-01 11:59:30.500250Z";
    QTest::newRow("local time, no Z") << "2026-03-01T11:59:30.250001"
                                      << "Timestamp: 2026-03-01 11:59:30.250001";
    QTest::newRow("basic form") << "20260301T115930,654321Z"
                                << "Timestamp: 2026-03-01 11:59:30.654321Z";
}

void TestAlertTile::timestampText() {
    QFETCH(QString, stamp);
    QFETCH(QString, shown);
    AlertTile made = tile();
    // The record comes from fromJson over a JSON text rather than from setting timeStamp, so the
    // check covers how the raw string is read; a QDateTime keeps no more than milliseconds.
    const JsonDocumentPointer document = JsonDocument::parse(
        QStringLiteral(R"({"clearReadingId": 0, "timeStamp": "%1"})").arg(stamp).toUtf8());
    made.definition->alertHistory = {
        std::make_shared<AlertHistoryModel>(AlertHistoryModel::fromJson(document->root()))};
    // With one entry the card always exists, so the optional is dereferenced without a check.
    QCOMPARE(AlertTileContent::historyCard(made, [] { return noon; })->timestampText, shown);
}

void TestAlertTile::textsShowNullForMissingValues() {
    AlertTile made = tile();
    // With every field absent, each of the seven search parts reads null and an absent isActive
    // gives Disabled.
    QCOMPARE(AlertTileContent::searchText(*made.device, *made.location, *made.definition, *made.channel),
             QStringLiteral("null null null null null null null"));
    QCOMPARE(AlertTileContent::title(made), QStringLiteral("null"));
    QCOMPARE(AlertTileContent::subtitle(made), QStringLiteral("null - null"));
    QCOMPARE(AlertTileContent::triggerText(made),
             QStringLiteral("Trigger: null\nDevice ID: null\nChannel: null - null \nStatus: Disabled"));

    made.device->serialNumber = QStringLiteral("KV2-00417");
    made.device->partNumber = QStringLiteral("KV-200");
    made.device->name = QStringLiteral("North Lift");
    made.location->name = QStringLiteral("North Yard");
    AlertDefinitionModel& definition = *made.definition->alertDefinition;
    definition.name = QStringLiteral("Wet well high");
    definition.action = QStringLiteral("OnThreshold(16.0,>0.5,text,email)");
    // An isActive of 1 turns the status to Enabled.
    definition.isActive = 1;
    made.channel->channelId = QStringLiteral("1");
    // Markup in the channel name passes into the search and trigger texts unchanged.
    made.channel->channelName = QStringLiteral("Wet Well <b>Level</b>");
    // Search parts in order: serial, part number, device name, location name, definition name,
    // slot, channel name.
    QCOMPARE(AlertTileContent::searchText(*made.device, *made.location, *made.definition, *made.channel),
             QStringLiteral("KV2-00417 KV-200 North Lift North Yard Wet well high 1 Wet Well <b>Level</b>"));
    // The subtitle is the location name, then the device name.
    QCOMPARE(AlertTileContent::subtitle(made), QStringLiteral("North Yard - North Lift"));
    QCOMPARE(
        AlertTileContent::triggerText(made),
        QStringLiteral("Trigger: OnThreshold(16.0,>0.5,text,email)\nDevice ID: KV2-00417\nChannel: 1 - Wet "
                       "Well <b>Level</b> \nStatus: Enabled"));
}

QTEST_GUILESS_MAIN(TestAlertTile)
#include "test_alert_tile.moc"
