/*
 * Reads a location from a JSON object through JsonFields, keeping only the id and the name. The
 * position, zone, account and role keys are passed to the drop calls, which handle them without
 * storing anything. listFromJson reads a whole answer into a shared list of records.
 */
#include "data/models/location_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

LocationModel LocationModel::fromJson(JsonValue value) {
    JsonFields fields(value, "a location");
    LocationModel location;
    location.id = fields.optionalInteger("id");
    location.name = fields.optionalText("name");
    fields.dropNumber("latitude");
    fields.dropNumber("longitude");
    fields.dropInteger("timezone");
    fields.dropText("timezoneId");
    fields.dropInteger("accountId");
    fields.dropInteger("viewRoleId");
    fields.dropInteger("editRoleId");
    return location;
}

bvxdata::SharedList<LocationModel> LocationModel::listFromJson(JsonValue answer) {
    bvxdata::SharedList<LocationModel> list = bvxdata::makeList<LocationModel>();
    *list = readRecordList<LocationModel>(asArray(answer, "the answer"), "locations");
    return list;
}
