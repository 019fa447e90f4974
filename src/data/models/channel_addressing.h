#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

struct ChannelModel;
struct DeviceModel;

// How a device's part number chooses the name of its channels: the number in the slot text
// (ChannelModel::channelId) or the database id (ChannelModel::id). The prefixes that choose the slot differ
// by place; each place passes its own set below. A prefix test is case-sensitive, and an absent part
// number is the empty text.
class ChannelAddressing {
public:
    ChannelAddressing() = delete;

    // Slot addressing for "KV", "DAXO" and "QM" devices.
    static const QStringList channelUpdate;
    static const QStringList editedChannel;
    static const QStringList latestValue;
    static const QStringList newAlertDefinition;
    static const QStringList seriesEditor;
    // Slot addressing for "KV" and "DAXO" devices only; "QM" devices use the database id here.
    static const QStringList activeAlertMarking;
    static const QStringList tileAlertRows;
    static const QStringList tileTrendSeries;
    static const QStringList alertsPage;
    static const QStringList trendPage;
    // HMI tags name their channel by slot whatever the part number.
    static const QStringList hmiTag;

    static bool isSlotAddressed(const std::optional<QString>& partNumber, const QStringList& slotPrefixes);
    static bool isSlotAddressed(const DeviceModel& device, const QStringList& slotPrefixes);

    // The decimal whole number that a slot text holds; none for no text or a text that is no number.
    static std::optional<qint64> slotNumber(const ChannelModel& channel);

    // The number that names the channel of a device with this part number.
    static std::optional<qint64> channelNumber(const ChannelModel& channel,
                                               const std::optional<QString>& partNumber,
                                               const QStringList& slotPrefixes);

    // The first channel of the device that the number names; none without a number or a channel list.
    static std::shared_ptr<ChannelModel> findChannel(const DeviceModel& device, std::optional<qint64> number,
                                                     const QStringList& slotPrefixes);

    // Whether two channels of the device are the same one: equal slot texts, or equal database ids.
    static bool isSameChannel(const ChannelModel& first, const ChannelModel& second,
                              const std::optional<QString>& partNumber, const QStringList& slotPrefixes);
};
