#include "data/models/tag_model.h"

#include "data/models/json_read_hmi.h"
#include "data/models/json_write_hmi.h"

TagModel TagModel::fromJson(JsonValue json) {
    // One walk over the fields: tags are the bulk of an HMI list answer.
    TagModel tag;
    for (const auto [key, value] : asObject(json, "a tag")) {
        if (key == "tagName")
            tag.tagName = optionalTextValue(value, key);
        else if (key == "rangeMin")
            tag.rangeMin = optionalRealValue(value, key);
        else if (key == "rangeMax")
            tag.rangeMax = optionalRealValue(value, key);
        else if (key == "units")
            tag.units = optionalSharedTextValue(value, key);
        else if (key == "goodRangeMin")
            tag.goodRangeMin = optionalRealValue(value, key);
        else if (key == "goodRangeMax")
            tag.goodRangeMax = optionalRealValue(value, key);
        else if (key == "valueType")
            tag.valueType = optionalSharedTextValue(value, key);
        else if (key == "threshold")
            tag.threshold = optionalRealValue(value, key);
        else if (key == "selectOptions") {
            const std::optional<JsonArray> options = optionalListValue(value, key);
            tag.selectOptions = options ? selectionOptionsFromJson(*options) : nullptr;
        } else if (key == "channelId")
            tag.channelId = optionalIntegerPartValue(value, key);
        else if (key == "writeable")
            tag.writeable = optionalFlagValue(value, key);
        else if (key == "decimals")
            tag.decimals = optionalIntegerPartValue(value, key);
        else if (key == "enabled")
            tag.enabled = optionalFlagValue(value, key);
    }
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
    if (selectOptions)
        json["selectOptions"] = selectionOptionsToJson(*selectOptions);
    putIfSet(json, "channelId", channelId);
    putIfSet(json, "writeable", writeable);
    putIfSet(json, "decimals", decimals);
    putIfSet(json, "enabled", enabled);
    return json;
}
