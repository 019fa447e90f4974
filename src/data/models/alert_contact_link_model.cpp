#include "data/models/alert_contact_link_model.h"

#include "data/models/json_fields.h"

AlertContactLinkModel AlertContactLinkModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert contact link");
    AlertContactLinkModel link;
    link.id = fields.optionalInteger("id");
    fields.dropInteger("alertId");
    link.contactId = fields.optionalInteger("contactId");
    return link;
}
