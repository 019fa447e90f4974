#pragma once

#include "data/models/json_fields.h"

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// When and how to alert on one device channel. The fields with a reader default are never null.
struct AlertDefinitionModel {
    static constexpr qint64 defaultBitmask = 65535;

    std::optional<qint64> id; // 0 for a definition built on the client and not yet created
    std::optional<qint64> accountId;
    std::optional<QString> name;
    qint64 isActive = 0;           // 1 enabled, 0 disabled
    std::optional<QString> action; // the trigger text, such as "OnThreshold(0,>0,text,email)"
    std::optional<QString> script;
    std::optional<QString> message;
    qint64 historyId = 0;
    qint64 locationId = 0;
    std::optional<QString> icon;
    qint64 repeat = 0;                   // re-notification interval in minutes, 0 for once
    std::optional<qint64> timeThreshold; // trigger delay in minutes
    std::optional<qint64> channelId;     // channel number under the channel addressing rule
    qint64 instantValue = 0;
    std::optional<qint64> deviceId;
    qint64 bitmask = defaultBitmask;

    // Run-time: the newest history entry has not cleared (set by the alert load).
    bool alertsActive = false;

    // Throws FormatException.
    static AlertDefinitionModel fromJson(JsonValue value);
    nlohmann::ordered_json toJson() const;
};
