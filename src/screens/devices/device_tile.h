#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

struct AlertDefinitionWithMetadataModel;
struct ChannelModel;
struct DeviceModel;
struct LocationModel;
struct SavedTrendGraphModel;
struct ValueModel;

// One entry of the devices list: a location header or a device of that location. A header holds the
// location's first device.
struct DeviceTile {
    QString searchText; // empty for headers
    std::shared_ptr<DeviceModel> device;
    std::shared_ptr<LocationModel> location;
    bool isLocationHeader = false;
};

// What a device tile shows, worked out from the records each time it is drawn.
class DeviceTileContent {
public:
    DeviceTileContent() = delete;

    enum class Status { Snoozed, Alarm, Normal };
    // What the centre of a channel's gauge shows.
    enum class Centre { Loading, NoData, Value };

    static constexpr int nameLimit = 16;
    static const QColor normalSegment; // 0xFF09AD2C
    static const QColor alarmSegment;

    // The text, "null" for none, cut to its first 16 characters.
    static QString shortName(const std::optional<QString>& name);
    static QString headerText(const LocationModel& location);
    static QString searchText(const DeviceModel& device, const LocationModel& location);

    static Status status(const DeviceModel& device, const QDateTime& now);
    // "Fetching data..." before the values load, "No data" without values, else the first value's time.
    static QString secondLine(const DeviceModel& device);
    static QString detailText(const DeviceModel& device, const LocationModel& location);

    // The channel's latest value among the device's values; none before the load or without a match.
    static std::shared_ptr<ValueModel> latestValue(const DeviceModel& device, const ChannelModel& channel);
    // The device's definitions that watch the channel, in list order.
    static std::vector<std::shared_ptr<AlertDefinitionWithMetadataModel>>
    alertRows(const DeviceModel& device, const ChannelModel& channel);
    // The number a value text shows on the gauge: 0 for none and for a text that is no finite number.
    static double gaugeValue(const std::optional<QString>& valueText);

    // The channel card's view data: label, gauge, centre texts, alert rows and which buttons work.
    static QVariantMap channelCard(const DeviceModel& device, const ChannelModel& channel);
    static QVariantList channelCards(const DeviceModel& device);
    // A stable name of the channel within its device, for keeping its card open across rebuilds.
    static QString channelKey(const ChannelModel& channel, int index);

    // The definition the add-alert button opens; none when the channel has no number.
    static std::shared_ptr<AlertDefinitionWithMetadataModel> newAlertDefinition(const DeviceModel& device,
                                                                                const ChannelModel& channel);
    // The one-series graph the trend button shows; none when the channel has no number. The ids of the
    // signed-in account and user and of the open HMI's roles are 0 when there are none.
    static std::shared_ptr<SavedTrendGraphModel> trendGraph(const DeviceModel& device,
                                                            const ChannelModel& channel);
};
