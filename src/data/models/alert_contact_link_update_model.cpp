/*
 * Writes a link update as JSON, with an absent alertId as null.
 */
#include "data/models/alert_contact_link_update_model.h"

#include "data/models/json_write_devices.h"

nlohmann::ordered_json AlertContactLinkUpdateModel::toJson() const {
    return nlohmann::ordered_json{{"alertId", jsonOrNull(alertId)}, {"contacts", contacts}};
}
