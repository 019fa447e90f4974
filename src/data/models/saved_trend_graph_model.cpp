/*
 * Reads, deep-copies and writes a saved trend graph. In fromJson every key goes through a required
 * reader, and the ids accept any number and keep its integer part. The series are read first, so
 * an error in a series is reported before any error in the name or the ids. toJson writes the same
 * keys back, with each series written by its own toJson.
 */
#include "data/models/saved_trend_graph_model.h"

#include "data/models/json_fields.h"

std::shared_ptr<SavedTrendGraphModel> SavedTrendGraphModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a saved trend graph");
    auto graph = std::make_shared<SavedTrendGraphModel>();
    for (JsonValue series : fields.list("seriesList"))
        graph->seriesList.push_back(TrendSeriesModel::fromJson(series));
    graph->name = fields.text("name");
    graph->id = fields.integerPart("id");
    graph->accountId = fields.integerPart("accountId");
    graph->editRoleId = fields.integerPart("editRoleId");
    graph->viewRoleId = fields.integerPart("viewRoleId");
    graph->createdByUserId = fields.integerPart("createdByUserId");
    return graph;
}

std::shared_ptr<SavedTrendGraphModel> SavedTrendGraphModel::fromModel(const SavedTrendGraphModel& other) {
    // The copy constructor copies only the series pointers, so the loop replaces each one with a
    // new object. Without it, editing a series of the copy would also change the original.
    auto graph = std::make_shared<SavedTrendGraphModel>(other);
    for (std::shared_ptr<TrendSeriesModel>& series : graph->seriesList)
        series = std::make_shared<TrendSeriesModel>(*series);
    return graph;
}

nlohmann::ordered_json SavedTrendGraphModel::toJson() const {
    nlohmann::ordered_json series = nlohmann::ordered_json::array();
    for (const std::shared_ptr<TrendSeriesModel>& entry : seriesList)
        series.push_back(entry->toJson());
    return nlohmann::ordered_json{{"seriesList", std::move(series)},
                                  {"name", name.toStdString()},
                                  {"id", id},
                                  {"accountId", accountId},
                                  {"editRoleId", editRoleId},
                                  {"viewRoleId", viewRoleId},
                                  {"createdByUserId", createdByUserId}};
}
