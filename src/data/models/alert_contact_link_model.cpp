#include "data/models/alert_contact_link_model.h"

#include "data/models/json_fields.h"

AlertContactLinkModel AlertContactLinkModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert contact link");
    AlertContactLinkModel link;
    link.id = fields.optionalWhole("id");
    fields.dropWhole("alertId");
    link.contactId = fields.optionalWhole("contactId");
    return link;
}
