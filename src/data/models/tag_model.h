#pragma once

#include "data/models/json_fields.h"
#include "data/models/selection_option.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One channel that a widget shows or writes, named by its slot number on the widget's device.
struct TagModel {
    std::optional<QString> tagName;
    std::optional<double> rangeMin;
    std::optional<double> rangeMax;
    std::optional<QString> units;
    std::optional<double> goodRangeMin;
    std::optional<double> goodRangeMax;
    std::optional<QString> valueType;
    std::optional<double> threshold;
    SelectionOptionList selectOptions;
    std::optional<qint64> channelId;
    std::optional<bool> writeable;
    std::optional<qint64> decimals;
    std::optional<bool> enabled;

    static TagModel fromJson(JsonValue json);
    // The keys in the order of the fields; null fields are left out.
    nlohmann::ordered_json toJson() const;
};
