#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/json_fields.h"

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// A flow meter with its flow totals.
struct FlowMeterDataModel {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> locationName;
    std::optional<double> flowToday;
    std::optional<double> flowYesterday;
    std::optional<double> flowThisWeek;
    std::optional<double> flowLastWeek;
    std::optional<double> flowThisMonth;
    std::optional<double> flowLastMonth;

    // Throws FormatException.
    static FlowMeterDataModel fromJson(JsonValue value);
    // The list answer of the account's flow meters. Throws FormatException.
    static bvxdata::SharedList<FlowMeterDataModel> listFromJson(JsonValue answer);
    // {"id", "name"} only.
    nlohmann::ordered_json toJson() const;
};
