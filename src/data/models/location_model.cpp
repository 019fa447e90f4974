#include "data/models/location_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_read_devices.h"

LocationModel LocationModel::fromJson(JsonValue value) {
    JsonFields fields(value, "a location");
    LocationModel location;
    location.id = fields.optionalWhole("id");
    location.name = fields.optionalText("name");
    fields.dropNumber("latitude");
    fields.dropNumber("longitude");
    fields.dropWhole("timezone");
    fields.dropText("timezoneId");
    fields.dropWhole("accountId");
    fields.dropWhole("viewRoleId");
    fields.dropWhole("editRoleId");
    return location;
}

bvxdata::SharedList<LocationModel> LocationModel::listFromJson(JsonValue answer) {
    bvxdata::SharedList<LocationModel> list = bvxdata::makeList<LocationModel>();
    *list = readRecordList<LocationModel>(asArray(answer, "the answer"), "locations");
    return list;
}
