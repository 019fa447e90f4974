#pragma once

#include "data/models/json_fields.h"
#include "data/models/trend_series_model.h"

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// A trend graph configuration as the service stores it per account.
struct SavedTrendGraphModel {
    std::vector<std::shared_ptr<TrendSeriesModel>> seriesList; // legend order, at most four
    QString name;
    qint64 id = -1; // -1 until the service gave the graph an id
    qint64 accountId = 0;
    qint64 editRoleId = 0;
    qint64 viewRoleId = 0;
    qint64 createdByUserId = 0;

    // Every key is required.
    static std::shared_ptr<SavedTrendGraphModel> fromJson(JsonValue json);
    // A deep copy: the same fields and a new series object for each series of the other.
    static std::shared_ptr<SavedTrendGraphModel> fromModel(const SavedTrendGraphModel& other);
    // All seven keys in the order of the fields.
    nlohmann::ordered_json toJson() const;
};
