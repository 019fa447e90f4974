#pragma once

#include "data/models/json_fields.h"
#include "data/models/selection_option.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// One input or output of a device. Every JSON field is nullable.
struct ChannelModel {
    std::optional<qint64> id;         // database id
    std::optional<QString> channelId; // slot text, such as "3"
    std::optional<QString> channelName;
    std::optional<double> rangeMin;
    std::optional<double> rangeMax;
    std::optional<QString> labelHigh;
    std::optional<QString> labelLow;
    std::optional<QString> colorHigh;
    std::optional<QString> colorLow;
    std::optional<QString> valueType;
    std::optional<QString> units;
    std::optional<double> gain;
    std::optional<double> offset;
    std::optional<qint64> deviceId;
    std::optional<qint64> lastReadingId;
    std::optional<qint64> startAddress;
    std::optional<qint64> slaveId;
    std::optional<QString> ipAddress;
    std::optional<qint64> tcpPort;
    std::optional<bool> active;
    std::optional<QString> slotName;
    std::optional<QString> probeType;
    std::optional<bool> writeable; // accepts commands
    std::optional<QString> mbEquipmentType;
    // Never null: an empty list when the JSON has none. A tag linked to the channel shares the list.
    SelectionOptionList selectionOptions = std::make_shared<std::vector<SelectionOption>>();
    std::optional<qint64> decimalPlaces;
    std::optional<QString> chemicalName;
    std::optional<double> specificGravity;
    std::optional<double> injectionTarget;
    std::optional<bool> alertsActiveOnChannel;         // stored, not used
    std::optional<std::vector<qint64>> activeAlertIds; // stored, not used

    // Run-time: an uncleared alert watches the channel (set by the alert load).
    bool alertsActive = false;

    // Throws FormatException.
    static ChannelModel fromJson(JsonValue value);
    nlohmann::ordered_json toJson() const;
    // Alike in everything read from the service, so that either may stand for the other: every field but
    // the alert mark, numbers to the bit.
    bool readsAlike(const ChannelModel& other) const;
};
