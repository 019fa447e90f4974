/*
 * Static helpers turn a device's records into what its tile and channel cards show: header, search
 * and detail texts, a status, a second line, and one QVariantMap card per channel. channelCards
 * walks the device's channels and calls channelCard for each, which draws on latestValue,
 * gaugeValue and alertRows. latestValue, alertRows, the two button flags, newAlertDefinition and
 * trendGraph each ask ChannelAddressing for the channel's number, each with its own purpose tag. A
 * missing optional text is written as "null" through orNull. Nothing here holds state: each call
 * works from the records passed in, and trendGraph also reads the signed-in records in bvxdata.
 */
#include "screens/devices/device_tile.h"

#include "bvxdata/bvxdata.h"
#include "core/text/date_time_text.h"
#include "core/text/number_text.h"
#include "data/models/account_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/hmi_model.h"
#include "data/models/location_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/snooze_rule.h"
#include "data/models/trend_series_model.h"
#include "data/models/user_model.h"

namespace {

// The text that every missing optional text is shown as.
const QString nullText = QStringLiteral("null");

// A present but empty text stays empty; only an absent one becomes "null".
QString orNull(const std::optional<QString>& text) {
    return text ? *text : nullText;
}

} // namespace

const QColor DeviceTileContent::normalSegment = QColor::fromRgba(0xFF09AD2C);
const QColor DeviceTileContent::alarmSegment = QColor::fromRgba(0xFFF44336);

// A missing name gives "null", which at 4 characters stays whole; a 20-character name keeps its
// first 16.
QString DeviceTileContent::shortName(const std::optional<QString>& name) {
    return orNull(name).left(nameLimit);
}

QString DeviceTileContent::headerText(const LocationModel& location) {
    return QStringLiteral("Location - ") + shortName(location.name);
}

// The four texts are joined with single spaces, and each absent one reads "null". A device with
// serial "S1", no part number and name "Pump" at location "Site" gives "S1 null Pump Site".
QString DeviceTileContent::searchText(const DeviceModel& device, const LocationModel& location) {
    return orNull(device.serialNumber) + QLatin1Char(' ') + orNull(device.partNumber) + QLatin1Char(' ') +
           orNull(device.name) + QLatin1Char(' ') + orNull(location.name);
}

// Snoozing is checked first, so a snoozed device with active alerts still reports Snoozed.
DeviceTileContent::Status DeviceTileContent::status(const DeviceModel& device, const QDateTime& now) {
    if (SnoozeRule::isSnoozed(device, now))
        return Status::Snoozed;
    return device.alertsActive ? Status::Alarm : Status::Normal;
}

QString DeviceTileContent::secondLine(const DeviceModel& device) {
    // An absent list means the values have not loaded yet. An empty list or a null first entry
    // means no data. Only the first entry's timestamp is read.
    if (!device.values)
        return QStringLiteral("Fetching data...");
    if (device.values->empty() || !device.values->front())
        return QStringLiteral("No data");
    const std::optional<QDateTime>& time = device.values->front()->timeStamp;
    return time ? DateTimeText::defaultForm(*time) : nullText;
}

QString DeviceTileContent::detailText(const DeviceModel& device, const LocationModel& location) {
    return shortName(location.name) + QStringLiteral(" - ") + orNull(device.serialNumber);
}

std::shared_ptr<ValueModel> DeviceTileContent::latestValue(const DeviceModel& device,
                                                           const ChannelModel& channel) {
    // Before the values load, there is nothing to search.
    if (!device.values)
        return nullptr;
    // A slot text without a number matches the first value without a channel number.
    const std::optional<qint64> number =
        ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::latestValue);
    // The first entry in list order whose channelId equals the number is returned. Null entries
    // are skipped.
    for (const std::shared_ptr<ValueModel>& value : *device.values) {
        if (value && value->channelId == number)
            return value;
    }
    return nullptr;
}

std::vector<std::shared_ptr<AlertDefinitionWithMetadataModel>>
DeviceTileContent::alertRows(const DeviceModel& device, const ChannelModel& channel) {
    std::vector<std::shared_ptr<AlertDefinitionWithMetadataModel>> rows;
    // Definitions that have not loaded give the same empty result as a device with none.
    if (!device.alertDefinitions)
        return rows;
    const std::optional<qint64> number =
        ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::tileAlertRows);
    // A slot text that is no number finds none.
    if (!number)
        return rows;
    // Null records and records without a definition are skipped, and list order is kept.
    for (const std::shared_ptr<AlertDefinitionWithMetadataModel>& record : *device.alertDefinitions) {
        if (record && record->alertDefinition && record->alertDefinition->channelId == number)
            rows.push_back(record);
    }
    return rows;
}

// An absent text parses as "0" and gives 0. A text such as " 12.5 " trims to 12.5. A text that
// does not parse falls to 0 through value_or.
double DeviceTileContent::gaugeValue(const std::optional<QString>& valueText) {
    // The service may pad a value's text.
    return NumberText::parseDecimal(valueText ? QStringView(*valueText).trimmed() : QStringView(u"0"))
        .value_or(0.0);
}

QString DeviceTileContent::channelKey(const ChannelModel& channel, int index) {
    // The record id comes first, then the slot text, then the position. Id 7 gives "id:7"; no id
    // with slot "A1" gives "slot:A1"; neither, at index 3, gives "at:3".
    if (channel.id)
        return QStringLiteral("id:%1").arg(*channel.id);
    return channel.channelId ? QStringLiteral("slot:") + *channel.channelId
                             : QStringLiteral("at:%1").arg(index);
}

QVariantMap DeviceTileContent::channelCard(const DeviceModel& device, const ChannelModel& channel) {
    QVariantMap card;
    card[QStringLiteral("label")] =
        orNull(channel.channelId) + QStringLiteral(": ") + orNull(channel.channelName);
    // Missing range ends default to 0 and 100.
    card[QStringLiteral("rangeMin")] = channel.rangeMin.value_or(0.0);
    card[QStringLiteral("rangeMax")] = channel.rangeMax.value_or(100.0);

    // These defaults stand for a loaded device with no matching value: a NoData centre showing
    // "--" over "Data".
    Centre centre = Centre::NoData;
    double gauge = 0.0;
    QString valueText = QStringLiteral("--");
    QString unitText = QStringLiteral("Data");
    // This is checked before latestValue, which also returns null before the load. It keeps an
    // unloaded device apart from one with no value: Loading, with both texts empty.
    if (!device.values) {
        centre = Centre::Loading;
        valueText.clear();
        unitText.clear();
    } else if (const std::shared_ptr<ValueModel> value = latestValue(device, channel)) {
        centre = Centre::Value;
        // When the text does not parse, the gauge stays 0 but the centre is still Value.
        // DeviceChannelGauge parses valueText itself to choose between a number and "No Data".
        gauge = gaugeValue(value->valueAsString);
        // No text is no reading: the gauge shows "No Data" for it, never a 0.
        valueText = value->valueAsString.value_or(QString());
        // The value's own units win when present and non-empty; otherwise the channel's units are
        // used, or an empty text.
        const bool valueUnits = value->units && !value->units->isEmpty();
        unitText = valueUnits ? *value->units : channel.units.value_or(QString());
    }
    card[QStringLiteral("centre")] = int(centre);
    card[QStringLiteral("gaugeValue")] = gauge;
    card[QStringLiteral("valueText")] = valueText;
    card[QStringLiteral("unitText")] = unitText;

    // The rows are worked out once and used both for the row list and for the segment colour.
    const auto rows = alertRows(device, channel);
    QVariantList rowList;
    for (const auto& record : rows) {
        // Each record and its alertDefinition are non-null here, because alertRows keeps only such
        // records.
        const AlertDefinitionModel& definition = *record->alertDefinition;
        rowList.append(
            QVariantMap{{QStringLiteral("title"),
                         orNull(channel.channelId) + QStringLiteral(": ") + orNull(definition.name)},
                        {QStringLiteral("subtitle"), orNull(definition.action)},
                        {QStringLiteral("active"), definition.alertsActive}});
    }
    card[QStringLiteral("alertRows")] = rowList;
    // The alarm colour is used only when the channel flags active alerts and at least one
    // definition watches it. A flagged channel with no rows keeps the normal colour.
    const bool alarmed = !rows.empty() && channel.alertsActive;
    card[QStringLiteral("segmentColor")] = alarmed ? alarmSegment : normalSegment;
    // Each button flag uses the same ChannelAddressing lookup, with the same purpose tag, as the
    // action the button leads to: newAlertDefinition and trendGraph.
    card[QStringLiteral("canAddAlert")] =
        ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::newAlertDefinition)
            .has_value();
    card[QStringLiteral("canTrend")] =
        ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::tileTrendSeries)
            .has_value();
    return card;
}

QVariantList DeviceTileContent::channelCards(const DeviceModel& device) {
    QVariantList cards;
    if (!device.channels)
        return cards;
    int index = 0;
    // The index also advances past null channels, so an "at:" key keeps the channel's position in
    // the device's list.
    for (const std::shared_ptr<ChannelModel>& channel : *device.channels) {
        if (channel) {
            QVariantMap card = channelCard(device, *channel);
            card[QStringLiteral("key")] = channelKey(*channel, index);
            cards.append(card);
        }
        ++index;
    }
    return cards;
}

std::shared_ptr<AlertDefinitionWithMetadataModel>
DeviceTileContent::newAlertDefinition(const DeviceModel& device, const ChannelModel& channel) {
    const std::optional<qint64> number =
        ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::newAlertDefinition);
    if (!number)
        return nullptr;
    // The new definition gets id 0, fixed default action and message texts and a timeThreshold of
    // 30. Its channelId is the number looked up above, not the slot text.
    auto definition = std::make_shared<AlertDefinitionModel>();
    definition->id = 0;
    definition->accountId = device.accountId;
    definition->name = QString();
    definition->isActive = 1;
    definition->action = QStringLiteral("OnThreshold(0,>0,text,email)");
    definition->message = QStringLiteral("%devname% %val% %timestamp%");
    definition->locationId = device.locationId.value_or(0);
    definition->repeat = 0;
    definition->timeThreshold = 30;
    definition->channelId = number;
    definition->deviceId = device.id;
    definition->bitmask = AlertDefinitionModel::defaultBitmask;
    definition->alertsActive = false;
    return std::make_shared<AlertDefinitionWithMetadataModel>(std::move(definition));
}

std::shared_ptr<SavedTrendGraphModel> DeviceTileContent::trendGraph(const DeviceModel& device,
                                                                    const ChannelModel& channel) {
    const std::optional<qint64> number =
        ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::tileTrendSeries);
    if (!number)
        return nullptr;
    auto graph = std::make_shared<SavedTrendGraphModel>();
    graph->id = -1;
    graph->name = orNull(channel.channelName);
    // The signed-in account, user and HMI are each read once into locals; an absent one gives 0
    // for its ids below.
    const std::shared_ptr<AccountModel> account = bvxdata::currentAccount;
    const std::shared_ptr<UserModel> user = bvxdata::currentUser;
    const std::shared_ptr<HmiModel> hmi = bvxdata::currentHmi;
    graph->accountId = account ? account->id : 0;
    graph->createdByUserId = user ? user->id.value_or(0) : 0;
    graph->editRoleId = hmi ? hmi->editRoleId : 0;
    graph->viewRoleId = hmi ? hmi->viewRoleId : 0;
    // The graph holds a single series for this device and channel number. A device without an id
    // gives deviceId 0.
    auto series = std::make_shared<TrendSeriesModel>();
    series->deviceId = device.id.value_or(0);
    series->channelId = *number;
    series->color = QColor::fromRgba(0xFF2196F3);
    graph->seriesList.push_back(std::move(series));
    return graph;
}
