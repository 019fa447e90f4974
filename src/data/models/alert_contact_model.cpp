/*
 * Converts an alert contact between JSON and the model. Every key is optional on reading. Every
 * key is written back, as null when absent, in the same order as read.
 */
#include "data/models/alert_contact_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"

AlertContactModel AlertContactModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert contact");
    AlertContactModel contact;
    contact.id = fields.optionalInteger("id");
    contact.name = fields.optionalText("name");
    contact.email = fields.optionalText("email");
    contact.cell = fields.optionalText("cell");
    contact.accountId = fields.optionalInteger("accountId");
    contact.userId = fields.optionalInteger("userId");
    return contact;
}

nlohmann::ordered_json AlertContactModel::toJson() const {
    // ordered_json keeps the keys in the order listed here in the output text.
    return nlohmann::ordered_json{
        {"id", jsonOrNull(id)},     {"name", jsonOrNull(name)},           {"email", jsonOrNull(email)},
        {"cell", jsonOrNull(cell)}, {"accountId", jsonOrNull(accountId)}, {"userId", jsonOrNull(userId)},
    };
}
