/*
 * Chooses, per device and per place in the program, whether a channel is named by the number in
 * its slot text or by its database id, then finds and compares channels by that choice. The prefix
 * lists are defined from the namespace constants above them. Statics in one file are initialized
 * in order of definition, so kv, daxo and qm must stay above the lists.
 */
#include "data/models/channel_addressing.h"

#include "data/models/device_model.h"
#include "data/models/whole_number_text.h"

namespace {

const QString kv = QStringLiteral("KV");
const QString daxo = QStringLiteral("DAXO");
const QString qm = QStringLiteral("QM");

} // namespace

const QStringList ChannelAddressing::channelUpdate{kv, daxo, qm};
const QStringList ChannelAddressing::editedChannel{kv, daxo, qm};
const QStringList ChannelAddressing::latestValue{kv, daxo, qm};
const QStringList ChannelAddressing::newAlertDefinition{kv, daxo, qm};
const QStringList ChannelAddressing::seriesEditor{kv, daxo, qm};
const QStringList ChannelAddressing::activeAlertMarking{kv, daxo};
const QStringList ChannelAddressing::tileAlertRows{kv, daxo};
const QStringList ChannelAddressing::tileTrendSeries{kv, daxo};
const QStringList ChannelAddressing::alertsPage{kv, daxo};
const QStringList ChannelAddressing::trendPage{kv, daxo};
// The empty prefix begins every part number, the absent one too.
const QStringList ChannelAddressing::hmiTag{QString()};

bool ChannelAddressing::isSlotAddressed(const std::optional<QString>& partNumber,
                                        const QStringList& slotPrefixes) {
    // An absent part number becomes empty text, which only an empty prefix, as in hmiTag, can
    // start.
    const QStringView text = partNumber ? QStringView(*partNumber) : QStringView();
    for (const QString& prefix : slotPrefixes) {
        // A part number such as "KV12" matches "KV", while "kv12" matches nothing.
        if (text.startsWith(prefix, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool ChannelAddressing::isSlotAddressed(const DeviceModel& device, const QStringList& slotPrefixes) {
    return isSlotAddressed(device.partNumber, slotPrefixes);
}

std::optional<qint64> ChannelAddressing::slotNumber(const ChannelModel& channel) {
    return channel.channelId ? wholeNumberInText(*channel.channelId) : std::nullopt;
}

std::optional<qint64> ChannelAddressing::channelNumber(const ChannelModel& channel,
                                                       const std::optional<QString>& partNumber,
                                                       const QStringList& slotPrefixes) {
    // A "QM" device is named by slot under channelUpdate but by id under alertsPage.
    return isSlotAddressed(partNumber, slotPrefixes) ? slotNumber(channel) : channel.id;
}

std::shared_ptr<ChannelModel> ChannelAddressing::findChannel(const DeviceModel& device,
                                                             std::optional<qint64> number,
                                                             const QStringList& slotPrefixes) {
    if (!number || !device.channels)
        return nullptr;
    // This is decided once, since every channel of one device shares its part number.
    const bool bySlot = isSlotAddressed(device.partNumber, slotPrefixes);
    for (const std::shared_ptr<ChannelModel>& channel : *device.channels) {
        if (!channel)
            continue;
        const std::optional<qint64> name = bySlot ? slotNumber(*channel) : channel->id;
        // The number is non-null here, so a channel whose name is absent never matches, and the
        // first match wins over later duplicates.
        if (name == number)
            return channel;
    }
    return nullptr;
}

bool ChannelAddressing::isSameChannel(const ChannelModel& first, const ChannelModel& second,
                                      const std::optional<QString>& partNumber,
                                      const QStringList& slotPrefixes) {
    // Compares the slot texts themselves, not their numbers. Two absent texts, or two absent ids,
    // count as the same channel.
    return isSlotAddressed(partNumber, slotPrefixes) ? first.channelId == second.channelId
                                                     : first.id == second.id;
}
