/*
 * Reads flow meters and their flow totals from the service's JSON, singly or as a list. It writes
 * back only the id and name. The location id and account id are read but not kept on the model.
 */
#include "data/models/flow_meter_data_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"
#include "data/models/record_list.h"

FlowMeterDataModel FlowMeterDataModel::fromJson(JsonValue value) {
    JsonFields fields(value, "a flow meter");
    FlowMeterDataModel meter;
    meter.id = fields.optionalInteger("id");
    meter.name = fields.optionalText("name");
    // locationId and accountId pass through fields but are kept nowhere; locationName is the
    // location the model does keep.
    fields.dropInteger("locationId");
    meter.locationName = fields.optionalText("locationName");
    meter.flowToday = fields.optionalReal("flowToday");
    meter.flowYesterday = fields.optionalReal("flowYesterday");
    meter.flowThisWeek = fields.optionalReal("flowThisWeek");
    meter.flowLastWeek = fields.optionalReal("flowLastWeek");
    meter.flowThisMonth = fields.optionalReal("flowThisMonth");
    meter.flowLastMonth = fields.optionalReal("flowLastMonth");
    fields.dropInteger("accountId");
    return meter;
}

nlohmann::ordered_json FlowMeterDataModel::toJson() const {
    // Only the identifying pair is written; the flow totals are never sent back.
    return nlohmann::ordered_json{{"id", jsonOrNull(id)}, {"name", jsonOrNull(name)}};
}

// The answer must be a JSON array. Each element goes through fromJson, and the vector is moved
// into a newly made shared list.
bvxdata::SharedList<FlowMeterDataModel> FlowMeterDataModel::listFromJson(JsonValue answer) {
    bvxdata::SharedList<FlowMeterDataModel> list = bvxdata::makeList<FlowMeterDataModel>();
    *list = readRecordList<FlowMeterDataModel>(asArray(answer, "the answer"), "flow meters");
    return list;
}
