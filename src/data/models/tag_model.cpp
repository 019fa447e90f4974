/*
 * Reads a tag from the service's JSON and writes it back with every field optional: a missing or
 * null key leaves the field empty, and an empty field is left out when written. The selection
 * options are read into a new shared list and are written only when that list exists.
 */
#include "data/models/tag_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_hmi.h"

TagModel TagModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a tag");
    TagModel tag;
    tag.tagName = fields.optionalText("tagName");
    tag.rangeMin = fields.optionalReal("rangeMin");
    tag.rangeMax = fields.optionalReal("rangeMax");
    tag.units = fields.optionalText("units");
    tag.goodRangeMin = fields.optionalReal("goodRangeMin");
    tag.goodRangeMax = fields.optionalReal("goodRangeMax");
    tag.valueType = fields.optionalText("valueType");
    tag.threshold = fields.optionalReal("threshold");
    // When no options list is given, selectOptions stays null rather than becoming an empty list,
    // so toJson leaves the key out instead of writing [].
    if (const std::optional<JsonArray> options = fields.optionalList("selectOptions"))
        tag.selectOptions = selectionOptionsFromJson(*options);
    // channelId and decimals go through optionalIntegerPart, unlike the other numbers, which are
    // read as reals.
    tag.channelId = fields.optionalIntegerPart("channelId");
    tag.writeable = fields.optionalFlag("writeable");
    tag.decimals = fields.optionalIntegerPart("decimals");
    tag.enabled = fields.optionalFlag("enabled");
    return tag;
}

nlohmann::ordered_json TagModel::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    putIfSet(json, "tagName", tagName);
    putIfSet(json, "rangeMin", rangeMin);
    putIfSet(json, "rangeMax", rangeMax);
    putIfSet(json, "units", units);
    putIfSet(json, "goodRangeMin", goodRangeMin);
    putIfSet(json, "goodRangeMax", goodRangeMax);
    putIfSet(json, "valueType", valueType);
    putIfSet(json, "threshold", threshold);
    // A present but empty list is still written, as "selectOptions": [].
    if (selectOptions)
        json["selectOptions"] = selectionOptionsToJson(*selectOptions);
    putIfSet(json, "channelId", channelId);
    putIfSet(json, "writeable", writeable);
    putIfSet(json, "decimals", decimals);
    putIfSet(json, "enabled", enabled);
    return json;
}
