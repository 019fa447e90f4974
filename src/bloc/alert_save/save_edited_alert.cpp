/*
 * Sends the edited alert's requests one after another and patches the cached record after each
 * success. noteFailure folds every result into the one EditedAlertSave it returns, and
 * cachedRecord finds the record anew after each await.
 */
#include "bloc/alert_save/save_edited_alert.h"

#include "bvxdata/bvxdata.h"
#include "data/models/alert_contact_link_update_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/repository/alert_repository.h"

#include <algorithm>

namespace {

// The cached record of the definition as the caches hold it now: a reload may have replaced it.
std::shared_ptr<AlertDefinitionWithMetadataModel> cachedRecord(const std::optional<qint64>& id) {
    if (!id)
        return nullptr;
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> cached = bvxdata::bvxAlertDefinitions;
    for (const std::shared_ptr<AlertDefinitionWithMetadataModel>& record : *cached) {
        // Records without a definition are skipped, and the first record whose definition has that
        // id is returned.
        if (record && record->alertDefinition && record->alertDefinition->id == id)
            return record;
    }
    return nullptr;
}

} // namespace

QCoro::Task<EditedAlertSave> saveEditedAlert(std::shared_ptr<AlertRepository> alerts,
                                             std::shared_ptr<AlertDefinitionModel> definition,
                                             std::vector<std::shared_ptr<AlertContactLinkModel>> contactLinks,
                                             std::vector<qint64> removedContactIds) {
    EditedAlertSave saved;
    // Keeps only the first failure but gathers every lost answer. For example, if the update fails
    // with an answer and a delete then loses its answer, failure holds the update's result and
    // answerLost is true. Returns success so that the caller can branch on it.
    const auto noteFailure = [&saved](const ApiResult& result) {
        if (!result.success) {
            if (!saved.failure)
                saved.failure = result;
            saved.answerLost = saved.answerLost || result.answerLost;
        }
        return result.success;
    };

    QCoro::Task<ApiResult> update = alerts->updateAlertDefinition(*definition);
    saved.definitionSaved = noteFailure(co_await std::move(update));
    if (saved.definitionSaved) {
        // A record that cannot be found leaves the cache unchanged.
        if (const auto record = cachedRecord(definition->id)) {
            // The alarm mark comes from the alert load, which the edit did not run.
            definition->alertsActive = record->alertDefinition->alertsActive;
            // The editor's own object now stands in the cache.
            record->alertDefinition = definition;
        }
    }

    std::shared_ptr<AlertDefinitionWithMetadataModel> rebuiltRecord;
    if (!contactLinks.empty()) {
        AlertContactLinkUpdateModel linkUpdate;
        linkUpdate.alertId = definition->id;
        for (const std::shared_ptr<AlertContactLinkModel>& link : contactLinks) {
            // Links without a contact id are left out. If all of them are, the request is still
            // sent, with no contacts.
            if (link && link->contactId)
                linkUpdate.contacts.push_back(*link->contactId);
        }
        // Copied before the update is moved, so that the cache can be rebuilt from the ids that
        // were sent.
        const std::vector<qint64> linked = linkUpdate.contacts;
        QCoro::Task<ApiResult> linking = alerts->addAlertContactLink(std::move(linkUpdate));
        if (noteFailure(co_await std::move(linking))) {
            // Looked up again after the await. On success the whole cached link list is replaced
            // by links made on the client for the ids that were sent.
            if (const auto record = cachedRecord(definition->id)) {
                std::vector<std::shared_ptr<AlertContactLinkModel>> rebuilt;
                rebuilt.reserve(linked.size());
                for (const qint64 contactId : linked)
                    rebuilt.push_back(AlertContactLinkModel::madeOnClient(contactId));
                record->alertContacts = std::move(rebuilt);
                // Remembered so that the delete loop knows which list it rebuilt.
                rebuiltRecord = record;
            }
        }
    }

    // Without an id there is nothing to unlink on the service, nor a cached record to patch.
    if (!definition->id)
        co_return saved;
    const qint64 alertId = *definition->id;
    // The deletes run in the order given, and a failed one does not stop the rest.
    for (const qint64 contactId : removedContactIds) {
        QCoro::Task<ApiResult> unlinking = alerts->deleteAlertContactLink(contactId, alertId);
        const bool deleted = noteFailure(co_await std::move(unlinking));
        const auto record = cachedRecord(alertId);
        if (!record)
            continue;
        auto& links = record->alertContacts;
        const auto found = std::find_if(links.begin(), links.end(), [contactId](const auto& link) {
            return link && link->contactId == contactId;
        });
        // Only the first link with that contact id is erased.
        if (deleted && found != links.end())
            links.erase(found);
        // The service still links it: a list rebuilt without it gets it back.
        else if (!deleted && found == links.end() && record == rebuiltRecord)
            links.push_back(AlertContactLinkModel::madeOnClient(contactId));
    }
    co_return saved;
}
