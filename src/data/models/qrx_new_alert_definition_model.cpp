/*
 * Writes a definition-creation body; a null definition or a null contact pointer becomes JSON null
 * in place, so each contact keeps its position in the list.
 */
#include "data/models/qrx_new_alert_definition_model.h"

nlohmann::ordered_json QrxNewAlertDefinitionModel::toJson() const {
    nlohmann::ordered_json contacts = nlohmann::ordered_json::array();
    for (const std::shared_ptr<AlertContactModel>& contact : alertContacts)
        contacts.push_back(contact ? contact->toJson() : nlohmann::ordered_json(nullptr));
    return nlohmann::ordered_json{
        {"accountId", accountId},
        {"alertDefinition", alertDefinition ? alertDefinition->toJson() : nlohmann::ordered_json(nullptr)},
        {"alertContacts", contacts},
        {"deviceId", deviceId},
        {"channelId", channelId},
        {"locationId", locationId},
    };
}
