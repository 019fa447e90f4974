#include "data/models/value_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

ValueModel ValueModel::fromValueObject(JsonValue value) {
    JsonFields fields(value, "a value");
    ValueModel model;
    model.channelId = fields.optionalInteger("channelId");
    fields.dropInteger("deviceId");
    fields.dropText("channelName");
    model.valueAsString = fields.optionalText("valueAsString");
    fields.dropText("valueType");
    model.units = fields.optionalText("units");
    model.timeStamp = fields.optionalDateTime("timeStamp");
    fields.dropNumber("rssi");
    return model;
}

ValueModel::ByDevice ValueModel::batchFromJson(JsonValue answer) {
    const JsonArray list = asArray(answer, "the answer");
    ByDevice valuesByDevice;
    valuesByDevice.reserve(list.size());
    size_t index = 0;
    for (JsonValue element : list) {
        (void)asElementObject(element, "device values", index++);
        JsonFields entry(element, "device values");
        const qint64 deviceId = entry.integer("deviceId");
        bvxdata::SharedList<ValueModel> values = bvxdata::makeList<ValueModel>();
        if (const std::optional<JsonArray> objects = entry.optionalList("values")) {
            std::vector<ValueModel> read;
            read.reserve(objects->size());
            size_t position = 0;
            for (JsonValue object : *objects) {
                (void)asElementObject(object, "values", position++);
                read.push_back(fromValueObject(object));
            }
            *values = sharedRecords(std::move(read));
        }
        valuesByDevice[deviceId] = std::move(values);
    }
    return valuesByDevice;
}
