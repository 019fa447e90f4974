#pragma once

#include "data/models/json_fields.h"

#include <QDateTime>
#include <QVariant>
#include <nlohmann/json.hpp>
#include <optional>

// One value of one widget's channel: read from the service (live values, the 24-hour trend) or sent to
// it as a command.
struct HmiWidgetValueModel {
    std::optional<qint64> widgetId;
    std::optional<qint64> accountId;
    QVariant value;      // as the JSON came: a number or a text; invalid for null
    QDateTime timestamp; // invalid for none
    std::optional<qint64> deviceId;
    std::optional<qint64> channelId;

    // The ids must be JSON integers (7.0 fails); "timestamp" is a required ISO 8601 text, local time
    // when it has no zone designator.
    static HmiWidgetValueModel fromJson(JsonValue json);
    // All six keys, nulls included; the timestamp in the default text form ("2024-03-01 10:00:00.000",
    // Z only for a UTC time).
    nlohmann::ordered_json toJson() const;
};
