#include "data/models/channel_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

ChannelModel ChannelModel::fromJson(JsonValue value) {
    JsonFields fields(value, "a channel");
    ChannelModel channel;
    channel.id = fields.optionalInteger("id");
    channel.channelId = fields.optionalText("channelId");
    channel.channelName = fields.optionalText("channelName");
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

// The fewest digits that read back as the same double, with at least one digit after the point in plain
// notation; exponent notation below 1e-6 and from 1e21 on ("1e-7", "1.5e+21").
std::string realText(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0.0)
        return std::signbit(value) ? "-0.0" : "0.0";
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string scientific(buffer.data(), result.ptr);
    const size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(scientific.substr(e + 1));
    const double magnitude = std::fabs(value);
    std::string text = negative ? "-" : "";
    if (magnitude < 1e-6 || magnitude >= 1e21) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        text += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        text += digits + std::string(size_t(exponent) + 1 - digits.size(), '0') + ".0";
    } else {
        text += digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return text;
}

nlohmann::ordered_json rangeText(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(realText(*value)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json decimalText(const std::optional<qint64>& value) {
    return value ? nlohmann::ordered_json(std::to_string(*value)) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json ChannelModel::toJson() const {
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
