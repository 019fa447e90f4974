#include "data/models/alert_history_model.h"

#include "data/models/json_fields.h"

AlertHistoryModel AlertHistoryModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert history entry");
    AlertHistoryModel entry;
    entry.id = fields.optionalInteger("id");
    fields.dropInteger("alertDefinitionId");
    fields.dropInteger("setReadingId");
    entry.clearReadingId = fields.optionalInteger("clearReadingId").value_or(0);
    entry.timeStamp = fields.dateTime("timeStamp");
    return entry;
}
