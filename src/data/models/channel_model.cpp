/*
 * Moves a ChannelModel between JSON and memory and compares two of them. fromJson reads each field
 * with its own nullable reader. readsAlike compares every stored field, with doubles and option
 * values compared by their bits. toJson writes an ordered object with fewer keys than fromJson
 * reads: the selection options, alertsActiveOnChannel and activeAlertIds are not written, and the
 * ranges, startAddress and slaveId go out as text rather than numbers.
 */
#include "data/models/channel_model.h"

#include "core/text/number_text.h"
#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"

#include <bit>
#include <cstdint>
#include <string>

// Each reader takes its key by name, and a reader that throws FormatException ends the whole read.
ChannelModel ChannelModel::fromJson(JsonValue value) {
    JsonFields fields(value, "a channel");
    ChannelModel channel;
    channel.id = fields.optionalInteger("id");
    channel.channelId = fields.optionalText("channelId");
    channel.channelName = fields.optionalText("channelName");
    // A range read here is written back as text by rangeText in toJson.
    channel.rangeMin = fields.optionalRealOrDecimalText("rangeMin");
    channel.rangeMax = fields.optionalRealOrDecimalText("rangeMax");
    channel.labelHigh = fields.optionalText("labelHigh");
    channel.labelLow = fields.optionalText("labelLow");
    channel.colorHigh = fields.optionalText("colorHigh");
    channel.colorLow = fields.optionalText("colorLow");
    channel.valueType = fields.optionalText("valueType");
    channel.units = fields.optionalText("units");
    channel.gain = fields.optionalReal("gain");
    channel.offset = fields.optionalReal("offset");
    channel.deviceId = fields.optionalInteger("deviceId");
    channel.lastReadingId = fields.optionalInteger("lastReadingId");
    // has() is taken apart from the value, so a present startAddress key gates slaveId below.
    // Without the key, any slaveId is left unread and stays none.
    const bool hasStartAddress = fields.has("startAddress");
    channel.startAddress = fields.optionalIntegerInTextForm("startAddress");
    // A slave id means nothing without a start address, even one that holds no number.
    if (hasStartAddress)
        channel.slaveId = fields.optionalIntegerInTextForm("slaveId");
    channel.ipAddress = fields.optionalText("ipAddress");
    channel.tcpPort = fields.optionalInteger("tcpPort");
    channel.active = fields.optionalFlag("active");
    channel.slotName = fields.optionalText("slotName");
    channel.probeType = fields.optionalText("probeType");
    channel.writeable = fields.optionalFlag("writeable");
    channel.mbEquipmentType = fields.optionalText("mbEquipmentType");
    // An empty list keeps the channel's own empty list rather than allocating another.
    if (const std::optional<JsonArray> options = fields.optionalList("selectionOptions");
        options && options->size() != 0)
        channel.selectionOptions = selectionOptionsFromJson(*options);
    channel.decimalPlaces = fields.optionalInteger("decimalPlaces");
    channel.chemicalName = fields.optionalText("chemicalName");
    channel.specificGravity = fields.optionalReal("specificGravity");
    channel.injectionTarget = fields.optionalReal("injectionTarget");
    channel.alertsActiveOnChannel = fields.optionalFlag("alertsActiveOnChannel");
    channel.activeAlertIds = fields.optionalIntegerList("activeAlertIds");
    return channel;
}

namespace {

// To the bit, so that -0 and 0 differ as their texts do.
bool sameNumber(const std::optional<double>& left, const std::optional<double>& right) {
    // Comparing bits also makes a NaN equal to the same NaN, which == never does. Two absent
    // values match; one absent value does not.
    return left.has_value() == right.has_value() &&
           (!left || std::bit_cast<std::uint64_t>(*left) == std::bit_cast<std::uint64_t>(*right));
}

bool sameOptions(const SelectionOptionList& left, const SelectionOptionList& right) {
    // Compares the shared pointers first: the same list object, or two nulls, matches without
    // looking at the elements.
    if (left == right)
        return true;
    // A single null list, or lists of unequal length, differ.
    if (!left || !right || left->size() != right->size())
        return false;
    for (std::size_t at = 0; at < left->size(); ++at) {
        const SelectionOption& one = (*left)[at];
        const SelectionOption& other = (*right)[at];
        // Options are compared position by position, so the same options in another order differ.
        if (!sameNumber(one.value, other.value) || one.label != other.label || one.color != other.color)
            return false;
    }
    return true;
}

} // namespace

bool ChannelModel::readsAlike(const ChannelModel& other) const {
    // Every double field goes through sameNumber and the options go through sameOptions. The other
    // fields use their own ==, where two absent values match.
    return id == other.id && channelId == other.channelId && channelName == other.channelName &&
           sameNumber(rangeMin, other.rangeMin) && sameNumber(rangeMax, other.rangeMax) &&
           labelHigh == other.labelHigh && labelLow == other.labelLow && colorHigh == other.colorHigh &&
           colorLow == other.colorLow && valueType == other.valueType && units == other.units &&
           sameNumber(gain, other.gain) && sameNumber(offset, other.offset) && deviceId == other.deviceId &&
           lastReadingId == other.lastReadingId && startAddress == other.startAddress &&
           slaveId == other.slaveId && ipAddress == other.ipAddress && tcpPort == other.tcpPort &&
           active == other.active && slotName == other.slotName && probeType == other.probeType &&
           writeable == other.writeable && mbEquipmentType == other.mbEquipmentType &&
           sameOptions(selectionOptions, other.selectionOptions) && decimalPlaces == other.decimalPlaces &&
           chemicalName == other.chemicalName && sameNumber(specificGravity, other.specificGravity) &&
           sameNumber(injectionTarget, other.injectionTarget) &&
           alertsActiveOnChannel == other.alertsActiveOnChannel && activeAlertIds == other.activeAlertIds;
}

namespace {

nlohmann::ordered_json rangeText(const std::optional<double>& value) {
    // An absent value becomes JSON null; a present value goes out as its NumberText text string,
    // not as a JSON number.
    return value ? nlohmann::ordered_json(NumberText::realText(*value).toStdString())
                 : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json decimalText(const std::optional<qint64>& value) {
    // Written as decimal text, so a startAddress of 12 goes out as "12".
    return value ? nlohmann::ordered_json(std::to_string(*value)) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json ChannelModel::toJson() const {
    // ordered_json keeps the keys in the order listed here, so the output order is fixed.
    return nlohmann::ordered_json{
        {"id", jsonOrNull(id)},
        {"channelId", jsonOrNull(channelId)},
        {"channelName", jsonOrNull(channelName)},
        {"rangeMin", rangeText(rangeMin)},
        {"rangeMax", rangeText(rangeMax)},
        {"labelHigh", jsonOrNull(labelHigh)},
        {"labelLow", jsonOrNull(labelLow)},
        {"colorHigh", jsonOrNull(colorHigh)},
        {"colorLow", jsonOrNull(colorLow)},
        {"valueType", jsonOrNull(valueType)},
        {"units", jsonOrNull(units)},
        {"gain", jsonOrNull(gain)},
        {"offset", jsonOrNull(offset)},
        {"deviceId", jsonOrNull(deviceId)},
        {"lastReadingId", jsonOrNull(lastReadingId)},
        {"startAddress", decimalText(startAddress)},
        {"slaveId", decimalText(slaveId)},
        {"ipAddress", jsonOrNull(ipAddress)},
        {"tcpPort", jsonOrNull(tcpPort)},
        {"active", jsonOrNull(active)},
        {"slotName", jsonOrNull(slotName)},
        {"probeType", jsonOrNull(probeType)},
        {"writeable", jsonOrNull(writeable)},
        {"mbEquipmentType", jsonOrNull(mbEquipmentType)},
        {"decimalPlaces", jsonOrNull(decimalPlaces)},
        {"chemicalName", jsonOrNull(chemicalName)},
        {"specificGravity", jsonOrNull(specificGravity)},
        {"injectionTarget", jsonOrNull(injectionTarget)},
    };
}
