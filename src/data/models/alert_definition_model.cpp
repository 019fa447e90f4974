#include "data/models/alert_definition_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"

AlertDefinitionModel AlertDefinitionModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert definition");
    AlertDefinitionModel definition;
    definition.id = fields.optionalWhole("id");
    definition.accountId = fields.optionalWhole("accountId");
    definition.name = fields.optionalText("name");
    definition.isActive = fields.optionalWhole("isActive").value_or(0);
    definition.action = fields.optionalText("action");
    definition.script = fields.optionalText("script");
    definition.message = fields.optionalText("message");
    definition.historyId = fields.optionalWhole("historyId").value_or(0);
    definition.locationId = fields.optionalWhole("locationId").value_or(0);
    definition.icon = fields.optionalText("icon");
    definition.repeat = fields.optionalWhole("repeat").value_or(0);
    definition.timeThreshold = fields.optionalWhole("timeThreshold");
    definition.channelId = fields.optionalWhole("channelId");
    definition.instantValue = fields.optionalWhole("instantValue").value_or(0);
    definition.deviceId = fields.optionalWhole("deviceId");
    definition.bitmask = fields.optionalWhole("bitmask").value_or(defaultBitmask);
    fields.dropWhole("inactivityPeriod");
    return definition;
}

nlohmann::ordered_json AlertDefinitionModel::toJson() const {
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
