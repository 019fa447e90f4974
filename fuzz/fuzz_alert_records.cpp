// The alert load's answer and the alert record readers, with the writers of what was read.
#include "fuzz_input.h"

#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_history_model.h"
#include "data/models/qrx_new_alert_definition_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<JsonDocumentPointer> document = fuzz::parse(data, size);
    if (!document)
        return 0;
    const JsonValue root = (*document)->root();

    // The load answer runs inside attempt, so a FormatException ends only this block; the
    // single-record readers below still run.
    fuzz::attempt([&] {
        const AlertLoadAnswer load = AlertLoadAnswer::fromJson(root);
        QrxNewAlertDefinitionModel created;
        // Each definition is written back. created ends holding the last one's definition, or its
        // default when the list is empty, next to every contact, so the composite writer runs once
        // on data from the answer.
        for (const auto& record : *load.definitions) {
            fuzz::write(record->alertDefinition->toJson());
            created.alertDefinition = record->alertDefinition;
        }
        created.alertContacts = *load.contacts;
        fuzz::write(created.toJson());
    });
    fuzz::eachObject(root,
                     [](JsonValue value) { fuzz::write(AlertDefinitionModel::fromJson(value).toJson()); });
    // History and link records are only read; no writer is run for them.
    fuzz::eachObject(root, [](JsonValue value) { (void)AlertHistoryModel::fromJson(value); });
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(AlertContactModel::fromJson(value).toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { (void)AlertContactLinkModel::fromJson(value); });
    return 0;
}
