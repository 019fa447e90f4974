#pragma once

#include "core/errors/app_error.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

// The alerts page's states. They carry no list: the page rebuilds its tiles from the caches. They compare
// by kind alone, but for the failure report.
namespace alerts {

struct AlertsUnitializedState {};
struct AlertsLoadingState {};
struct AlertsDevicesLoadedState {};
struct AlertsPageLoadedState {};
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
struct AlertsEditAlertButtonPressedState {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
};
struct AlertContactAddedState {};

using AlertsState =
    std::variant<AlertsUnitializedState, AlertsLoadingState, AlertsDevicesLoadedState, AlertsPageLoadedState,
                 AlertsPageRefreshingState, AlertsLoadingErrorState, AlertsOperationFailedState,
                 AlertsEditAlertButtonPressedState, AlertContactAddedState>;

} // namespace alerts
