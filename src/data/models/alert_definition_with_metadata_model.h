#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_history_model.h"

#include <memory>
#include <vector>

// A definition with its history (in answer order) and its contact links: the unit the pages work with.
// The alert load builds it from one entry of its answer.
struct AlertDefinitionWithMetadataModel {
    explicit AlertDefinitionWithMetadataModel(std::shared_ptr<AlertDefinitionModel> definition)
        : alertDefinition(std::move(definition)) {}

    std::shared_ptr<AlertDefinitionModel> alertDefinition;
    std::vector<std::shared_ptr<AlertHistoryModel>> alertHistory;
    std::vector<std::shared_ptr<AlertContactLinkModel>> alertContacts;
};

// The alert load's answer: one entry per definition ({"alertDefinition", "alertHistory", "alertContacts"},
// all three required) and the account's contacts ("alertContacts", required).
struct AlertLoadAnswer {
    bvxdata::SharedList<AlertDefinitionWithMetadataModel> definitions;
    bvxdata::SharedList<AlertContactModel> contacts;

    // The whole answer or nothing: throws FormatException.
    static AlertLoadAnswer fromJson(JsonValue answer);
};
