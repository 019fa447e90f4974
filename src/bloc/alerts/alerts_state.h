#pragma once

#include "core/errors/app_error.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

// The alerts page's states. They carry no list: the page rebuilds its tiles from the caches. They compare
// by kind alone, but for the loaded state and the failure report.
namespace alerts {

struct AlertsUnitializedState {};
struct AlertsLoadingState {};
struct AlertsDevicesLoadedState {};
// Rebuild the tiles from the caches. Handlers interleave, so each change that ended draws a new revision:
// equality drops only a return to the list that brings nothing new.
struct AlertsPageLoadedState {
    quint64 revision = 0;
    bool operator==(const AlertsPageLoadedState& other) const = default;
};
struct AlertsPageRefreshingState {};
struct AlertsLoadingErrorState {
    AppError error;
};
// A refresh that failed while the list is shown. The running number makes every failure a new
// state, so a second one with the same text still reaches the listener.
struct AlertsOperationFailedState {
    QString message;
    quint64 sequence = 0;
    bool operator==(const AlertsOperationFailedState& other) const {
        return message == other.message && sequence == other.sequence;
    }
};
// busy: a reload or a save still runs, so the refresh overlay stays.
struct AlertsEditAlertButtonPressedState {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
    bool busy = false;
};
struct AlertContactAddedState {
    bool busy = false;
};

using AlertsState =
    std::variant<AlertsUnitializedState, AlertsLoadingState, AlertsDevicesLoadedState, AlertsPageLoadedState,
                 AlertsPageRefreshingState, AlertsLoadingErrorState, AlertsOperationFailedState,
                 AlertsEditAlertButtonPressedState, AlertContactAddedState>;

} // namespace alerts
