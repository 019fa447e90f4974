#pragma once

#include "core/bloc/save_reply.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"

#include <QtGlobal>
#include <memory>
#include <variant>
#include <vector>

// The alerts page's events. The devices page has events of some of the same names; each holder keeps its
// own.
namespace alerts {

struct AlertsPageDataRequestEvent {};
struct AlertsPageDataRefreshEvent {};
struct AlertsEditAlertButtonPressEvent {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
};
struct AlertsEditAlertButtonPressEventComplete {};
struct AlertContactAddedToAlert {};
struct AlertContactsRefreshed {};
// The editor's copy of the definition, its whole link list, the contacts removed in the editor, and the
// reply of the editor that waits for the save.
struct SubmitEditedAlertEvent {
    std::shared_ptr<AlertDefinitionModel> definition;
    std::vector<std::shared_ptr<AlertContactLinkModel>> contactLinks;
    std::vector<qint64> removedContactIds;
    SaveReply reply;
};

using AlertsEvent =
    std::variant<AlertsPageDataRequestEvent, AlertsPageDataRefreshEvent, SubmitEditedAlertEvent,
                 AlertsEditAlertButtonPressEvent, AlertsEditAlertButtonPressEventComplete,
                 AlertContactAddedToAlert, AlertContactsRefreshed>;

} // namespace alerts
