#pragma once

#include "core/bloc/save_reply.h"
#include "dialogs/alert_editor_core.h"

#include <memory>

class BlocBase;
struct AlertDefinitionWithMetadataModel;
namespace alerts {
class AlertsBloc;
}
namespace devices {
class DeviceBloc;
}

// How an alert editor and its contact picker reach their page's state holder: the devices page's
// DeviceBloc or the alerts page's AlertsBloc, each with its own event and state classes. The state holder
// is held weakly: once it is closed or gone nothing is posted to it.
class AlertEditorPort {
public:
    virtual ~AlertEditorPort() = default;

    static std::shared_ptr<AlertEditorPort> devices(devices::DeviceBloc& bloc);
    static std::shared_ptr<AlertEditorPort> alerts(alerts::AlertsBloc& bloc);

    virtual const AlertEditorRules& rules() const = 0;
    // The state holder whose changes the editor follows; null once it is gone.
    virtual BlocBase* stateHolder() const = 0;
    // True while the state holder stands in its own AlertContactAddedState.
    virtual bool inContactAddedState() const = 0;

    virtual void postContactAdded() = 0;
    virtual void postContactsRefreshed() = 0;
    // True while the state holder is there to take events.
    virtual bool canPost() const = 0;
    // The event of a Save that passed its checks, with the reply of the editor that waits for it.
    virtual void postSave(AlertEditorCore::SaveOutcome outcome, SaveReply reply) = 0;
    // The twin's contact picker over the editor's copy; returns once it is open.
    virtual void openPicker(std::shared_ptr<AlertDefinitionWithMetadataModel> copy) = 0;
};
