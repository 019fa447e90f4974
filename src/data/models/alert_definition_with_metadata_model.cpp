/*
 * Turns the alert load's JSON answer into an AlertLoadAnswer. Each element of "alertDefinitions"
 * yields one AlertDefinitionWithMetadataModel holding its parsed definition, history and contact
 * links, and the top-level "alertContacts" fills the contact list. A throw from any reader leaves
 * the function, so no partly filled answer is returned.
 */
#include "data/models/alert_definition_with_metadata_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

AlertLoadAnswer AlertLoadAnswer::fromJson(JsonValue answer) {
    JsonFields root(answer, "the answer");
    const JsonArray entries = root.list("alertDefinitions");
    AlertLoadAnswer load{bvxdata::makeList<AlertDefinitionWithMetadataModel>(),
                         bvxdata::makeList<AlertContactModel>()};
    load.definitions->reserve(entries.size());
    size_t index = 0;
    for (JsonValue element : entries) {
        (void)asElementObject(element, "alertDefinitions", index++);
        JsonFields entry(element, "an alert definition entry");
        auto record =
            std::make_shared<AlertDefinitionWithMetadataModel>(std::make_shared<AlertDefinitionModel>(
                AlertDefinitionModel::fromJson(entry.object("alertDefinition"))));
        record->alertHistory = readRecordList<AlertHistoryModel>(entry.list("alertHistory"), "alertHistory");
        record->alertContacts =
            readRecordList<AlertContactLinkModel>(entry.list("alertContacts"), "alertContacts");
        load.definitions->push_back(std::move(record));
    }
    *load.contacts = readRecordList<AlertContactModel>(root.list("alertContacts"), "alertContacts");
    return load;
}
