#pragma once

#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"

#include <QtGlobal>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// The body of a definition creation: the definition, the contacts to link and where it watches.
struct QrxNewAlertDefinitionModel {
    qint64 accountId = 0;
    std::shared_ptr<AlertDefinitionModel> alertDefinition;
    std::vector<std::shared_ptr<AlertContactModel>> alertContacts;
    qint64 deviceId = 0;
    qint64 channelId = 0;
    qint64 locationId = 0;

    nlohmann::ordered_json toJson() const;
};
