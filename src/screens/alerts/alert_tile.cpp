/*
 * Works out, from a tile's shared cached records, each text and state an alert tile shows, plus
 * its search text, its list key and which channels a definition watches. Every function allows for
 * missing records and fields and puts "null" in their place. watchedChannels decides which tiles
 * exist at all; searchText and key describe a tile, while status and historyCard take the present
 * moment, so the same records can read differently as time passes.
 */
#include "screens/alerts/alert_tile.h"

#include "core/text/date_time_text.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_history_model.h"
#include "data/models/alert_history_rule.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "data/models/snooze_rule.h"

namespace {

const QString nullText = QStringLiteral("null");

QString orNull(const std::optional<QString>& text) {
    return text ? *text : nullText;
}

QString idText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : nullText;
}

} // namespace

QString AlertTileContent::searchText(const DeviceModel& device, const LocationModel& location,
                                     const AlertDefinitionWithMetadataModel& definition,
                                     const ChannelModel& channel) {
    const QChar blank = QLatin1Char(' ');
    // A missing field still adds "null" and a blank, so the text always has seven parts, e.g. "S1
    // null Pump Plant High 3 Flow".
    return orNull(device.serialNumber) + blank + orNull(device.partNumber) + blank + orNull(device.name) +
           blank + orNull(location.name) + blank +
           orNull(definition.alertDefinition ? definition.alertDefinition->name : std::nullopt) + blank +
           orNull(channel.channelId) + blank + orNull(channel.channelName);
}

std::vector<std::shared_ptr<ChannelModel>>
AlertTileContent::watchedChannels(const DeviceModel& device,
                                  const AlertDefinitionWithMetadataModel& definition) {
    std::vector<std::shared_ptr<ChannelModel>> watched;
    const std::optional<qint64> number =
        definition.alertDefinition ? definition.alertDefinition->channelId : std::nullopt;
    // No channel number on the definition, or no channel list on the device: no tiles for this
    // definition.
    if (!number || !device.channels)
        return watched;
    // Decided once per device; each channel's slot number or database id is then compared with the
    // definition's channelId.
    const bool bySlot = ChannelAddressing::isSlotAddressed(device, ChannelAddressing::alertsPage);
    for (const std::shared_ptr<ChannelModel>& channel : *device.channels) {
        // A slot text that is no whole number matches nothing.
        if (channel && (bySlot ? ChannelAddressing::slotNumber(*channel) : channel->id) == number)
            watched.push_back(channel);
    }
    return watched;
}

AlertTileContent::Status AlertTileContent::status(const AlertTile& tile, const QDateTime& now) {
    // Snoozing outranks the alarm flag: a snoozed device shows Snoozed even while alertsActive is
    // set.
    if (tile.device && SnoozeRule::isSnoozed(*tile.device, now))
        return Status::Snoozed;
    const bool active =
        tile.definition && tile.definition->alertDefinition && tile.definition->alertDefinition->alertsActive;
    return active ? Status::Active : Status::Normal;
}

QString AlertTileContent::title(const AlertTile& tile) {
    return orNull(tile.definition && tile.definition->alertDefinition ? tile.definition->alertDefinition->name
                                                                      : std::nullopt);
}

QString AlertTileContent::subtitle(const AlertTile& tile) {
    return orNull(tile.location ? tile.location->name : std::nullopt) + QStringLiteral(" - ") +
           orNull(tile.device ? tile.device->name : std::nullopt);
}

QString AlertTileContent::triggerText(const AlertTile& tile) {
    const AlertDefinitionModel* definition = tile.definition && tile.definition->alertDefinition
                                                 ? tile.definition->alertDefinition.get()
                                                 : nullptr;
    const ChannelModel* channel = tile.channel.get();
    return QStringLiteral("Trigger: ") + orNull(definition ? definition->action : std::nullopt) +
           QStringLiteral("\nDevice ID: ") + orNull(tile.device ? tile.device->serialNumber : std::nullopt) +
           QStringLiteral("\nChannel: ") + orNull(channel ? channel->channelId : std::nullopt) +
           QStringLiteral(" - ") + orNull(channel ? channel->channelName : std::nullopt) +
           QStringLiteral(" \nStatus: ") +
           (definition && definition->isActive == 0 ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
}

std::optional<AlertTileContent::HistoryCard> AlertTileContent::historyCard(const AlertTile& tile,
                                                                           const Clock& now) {
    // A tile without a definition has no history, so it gets no card.
    if (!tile.definition)
        return std::nullopt;
    const std::shared_ptr<AlertHistoryModel> newest =
        AlertHistoryRule::newestEntry(tile.definition->alertHistory, now);
    if (!newest)
        return std::nullopt;
    HistoryCard card;
    // An entry counts as active while its clearReadingId is 0; any other id shows Cleared.
    card.active = newest->clearReadingId == 0;
    card.statusText = card.active ? QStringLiteral("Active") : QStringLiteral("Cleared");
    QString stamp = DateTimeText::defaultForm(newest->timeStamp);
    // The digits the service sent past the milliseconds, before the zone's "Z".
    if (newest->microseconds != 0)
        stamp.insert(stamp.endsWith(u'Z') ? stamp.size() - 1 : stamp.size(),
                     QStringLiteral("%1").arg(newest->microseconds, 3, 10, QLatin1Char('0')));
    // With microseconds 7, a stamp ending "45.123Z" becomes "45.123007Z"; values above 999 add
    // more than three digits.
    card.timestampText = QStringLiteral("Timestamp: ") + stamp;
    return card;
}

QString AlertTileContent::key(const AlertTile& tile) {
    const std::optional<qint64> definitionId = tile.definition && tile.definition->alertDefinition
                                                   ? tile.definition->alertDefinition->id
                                                   : std::nullopt;
    const ChannelModel* channel = tile.channel.get();
    // The channel part is its database id, else "slot " and its slot text: definition 12, device 5
    // and a channel with no id on slot "3" give "alert:12/device:5/channel:slot 3".
    const QString channelName = !channel      ? nullText
                                : channel->id ? QString::number(*channel->id)
                                              : QStringLiteral("slot ") + orNull(channel->channelId);
    return QStringLiteral("alert:%1/device:%2/channel:%3")
        .arg(idText(definitionId), idText(tile.device ? tile.device->id : std::nullopt), channelName);
}
