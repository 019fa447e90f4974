#pragma once

#include "data/models/json_fields.h"

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <vector>

// One sample of a channel's history.
struct TrendSeriesValueModel {
    double value = 0.0;
    QDateTime timestamp; // ISO 8601 text on the wire, local time when it has no zone designator

    // Both keys are required.
    static TrendSeriesValueModel fromJson(JsonValue json);
    // {"value", "timestamp"}, the time as ISO 8601 text ("2024-03-01T10:00:00.000", Z for a UTC time).
    nlohmann::ordered_json toJson() const;
};

// The sampled history of one channel over a period.
struct TrendSeriesValuesModel {
    qint64 deviceId = 0; // not in JSON: the device of the request
    qint64 channelNumber = 0;
    std::vector<TrendSeriesValueModel> channelData; // answer order

    // "channelNumber" and "channelData" are required.
    static TrendSeriesValuesModel fromJson(JsonValue json);
    // {"channelNumber", "channelData"}.
    nlohmann::ordered_json toJson() const;
};
