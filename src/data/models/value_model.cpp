/*
 * Reads the latest-values answer into a map from device id to that device's list of values. A
 * single reader turns each device entry into a list and stores it under its id. That reader is fed
 * in one of two ways: by iterating a whole parsed array, or by a callback source that hands over
 * elements one at a time and reports whether it got through all of them.
 */
#include "data/models/value_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

ValueModel ValueModel::fromValueObject(JsonValue value) {
    JsonFields fields(value, "a value");
    ValueModel model;
    model.channelId = fields.optionalInteger("channelId");
    // Keys that are not kept are still type-checked by the drop calls, so a wrong type throws here
    // just as it would for a kept key.
    fields.dropInteger("deviceId");
    fields.dropText("channelName");
    model.valueAsString = fields.optionalText("valueAsString");
    fields.dropText("valueType");
    model.units = fields.optionalText("units");
    model.timeStamp = fields.optionalDateTime("timeStamp");
    fields.dropNumber("rssi");
    return model;
}

namespace {

// The values by device of an answer, from forEach(read), which hands read() each element in turn.
template <class ForEach> ValueModel::ByDevice valuesOf(ValueModel::ByDevice valuesByDevice, ForEach forEach) {
    size_t index = 0;
    forEach([&valuesByDevice, &index](JsonValue element) {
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
                read.push_back(ValueModel::fromValueObject(object));
            }
            *values = sharedRecords(std::move(read));
        }
        valuesByDevice[deviceId] = std::move(values);
    });
    return valuesByDevice;
}

} // namespace

ValueModel::ByDevice ValueModel::batchFromJson(JsonValue answer) {
    const JsonArray list = asArray(answer, "the answer");
    ByDevice valuesByDevice;
    valuesByDevice.reserve(list.size());
    return valuesOf(std::move(valuesByDevice), [&list](const auto& each) {
        for (JsonValue element : list)
            each(element);
    });
}

std::optional<ValueModel::ByDevice> ValueModel::batchFromElements(const JsonElements& elements) {
    bool complete = false;
    ByDevice valuesByDevice =
        valuesOf({}, [&elements, &complete](const auto& each) { complete = elements(each); });
    // When the element stream is incomplete, even the devices already read are discarded.
    if (!complete)
        return std::nullopt;
    return valuesByDevice;
}
