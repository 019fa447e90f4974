/*
 * Converts an alert definition between JSON and the model. Reading takes every key as optional.
 * The fields held as plain integers fall back to 0 when absent, and bitmask falls back to
 * defaultBitmask. Writing emits those fields as numbers and the optional ones as null when absent.
 * So a definition read without isActive is written back with 0, not null.
 */
#include "data/models/alert_definition_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"

AlertDefinitionModel AlertDefinitionModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert definition");
    AlertDefinitionModel definition;
    definition.id = fields.optionalInteger("id");
    definition.accountId = fields.optionalInteger("accountId");
    definition.name = fields.optionalText("name");
    // When absent, the definition reads as disabled (0).
    definition.isActive = fields.optionalInteger("isActive").value_or(0);
    definition.action = fields.optionalText("action");
    definition.script = fields.optionalText("script");
    definition.message = fields.optionalText("message");
    definition.historyId = fields.optionalInteger("historyId").value_or(0);
    definition.locationId = fields.optionalInteger("locationId").value_or(0);
    definition.icon = fields.optionalText("icon");
    definition.repeat = fields.optionalInteger("repeat").value_or(0);
    definition.timeThreshold = fields.optionalInteger("timeThreshold");
    definition.channelId = fields.optionalInteger("channelId");
    definition.instantValue = fields.optionalInteger("instantValue").value_or(0);
    definition.deviceId = fields.optionalInteger("deviceId");
    // When absent, bitmask takes defaultBitmask rather than 0.
    definition.bitmask = fields.optionalInteger("bitmask").value_or(defaultBitmask);
    // Checked and dropped: inactivityPeriod is neither kept in the model nor written back by
    // toJson.
    fields.dropInteger("inactivityPeriod");
    return definition;
}

nlohmann::ordered_json AlertDefinitionModel::toJson() const {
    // alertsActive is run-time state and is left out of the written JSON.
    return nlohmann::ordered_json{
        {"id", jsonOrNull(id)},
        {"accountId", jsonOrNull(accountId)},
        {"name", jsonOrNull(name)},
        {"isActive", isActive},
        {"action", jsonOrNull(action)},
        {"script", jsonOrNull(script)},
        {"message", jsonOrNull(message)},
        {"historyId", historyId},
        {"locationId", locationId},
        {"icon", jsonOrNull(icon)},
        {"repeat", repeat},
        {"timeThreshold", jsonOrNull(timeThreshold)},
        {"channelId", jsonOrNull(channelId)},
        {"instantValue", instantValue},
        {"deviceId", jsonOrNull(deviceId)},
        {"bitmask", bitmask},
    };
}
