#pragma once

#include "data/api/api_result.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_definition_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class AlertRepository;

// What the save came to: whether the definition itself was taken, and the first request that failed. A
// partial save (definition taken, contacts not) tells the editor that its changes are not all in yet.
struct EditedAlertSave {
    bool definitionSaved = false;
    // The first request that failed; none when all succeeded.
    std::optional<ApiResult> failure;
    // Some request failed without an answer: the records must be read again to know what was changed.
    bool answerLost = false;
};

// Sends an edited alert definition, its contact links and the removal of unlinked contacts, and patches
// bvxAlertDefinitions after each request that succeeded. Shared by the devices and the alerts pages.
//
// In order: the update (PUT mobile/alerts/{id}); the link request with every contact id of contactLinks
// whether or not the update succeeded (none when contactLinks is empty); one delete per removed contact
// id, one at a time, whenever the definition has an id. The cached record is looked up by id anew after
// each request, so a reload in between is patched and not its forerunner. An updated record keeps the
// alarm mark of the one it replaces; a link rebuilt here has id 0; a link whose delete failed stays cached
// (with id 0 when the link request rebuilt the list without it). Never throws.
QCoro::Task<EditedAlertSave> saveEditedAlert(std::shared_ptr<AlertRepository> alerts,
                                             std::shared_ptr<AlertDefinitionModel> definition,
                                             std::vector<std::shared_ptr<AlertContactLinkModel>> contactLinks,
                                             std::vector<qint64> removedContactIds);
