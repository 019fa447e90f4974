/*
 * Reads a contact link from JSON, and builds the placeholder link the client makes after a
 * successful write.
 */
#include "data/models/alert_contact_link_model.h"

#include "data/models/json_fields.h"

AlertContactLinkModel AlertContactLinkModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert contact link");
    AlertContactLinkModel link;
    link.id = fields.optionalInteger("id");
    // Checked as an integer and not stored, since the model has no alertId.
    fields.dropInteger("alertId");
    link.contactId = fields.optionalInteger("contactId");
    return link;
}

std::shared_ptr<AlertContactLinkModel> AlertContactLinkModel::madeOnClient(std::optional<qint64> contactId) {
    auto link = std::make_shared<AlertContactLinkModel>();
    link->id = 0;
    link->contactId = contactId;
    return link;
}
