#pragma once

#include "core/errors/app_error.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

// The devices page's states. They carry no device data: the page rebuilds its tiles from the caches. They
// compare by kind alone, but for the error, the failure report and the redraws.
namespace devices {

struct DeviceUnitializedState {};
struct DeviceLoadingState {};
struct DevicesDevicesLoadedState {};
// Redraw the tiles from the caches. Handlers overlap, so each one carries a new revision: the redraw of
// a change that ends after another never equals the one before it.
struct DevicesPageLoadedState {
    quint64 revision = 0;
    bool operator==(const DevicesPageLoadedState& other) const { return revision == other.revision; }
};
struct DevicesPageRefreshingState {};
struct DevicesPageValuesRefreshingState {};
struct DevicesLoadingErrorState {
    AppError error;
    bool operator==(const DevicesLoadingErrorState& other) const { return error == other.error; }
};
// A reload or change that failed while the list is shown. The running number makes every failure a new
// state, so a second one with the same text still reaches the listener.
struct DevicesOperationFailedState {
    QString message;
    quint64 sequence = 0;
    bool operator==(const DevicesOperationFailedState& other) const {
        return message == other.message && sequence == other.sequence;
    }
};
// An open alert editor redraws its contacts; numbered as the redraws are.
struct AlertContactAddedState {
    quint64 revision = 0;
    bool operator==(const AlertContactAddedState& other) const { return revision == other.revision; }
};
struct DevicesEditDeviceButtonPressedState {
    std::shared_ptr<DeviceModel> device;
    std::shared_ptr<LocationModel> location;
};
struct DevicesEditChannelButtonPressedState {
    std::shared_ptr<ChannelModel> channel;
};
struct DevicesAddAlertButtonPressedState {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
};
struct DevicesEditAlertButtonPressedState {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
};

using DeviceState =
    std::variant<DeviceUnitializedState, DeviceLoadingState, DevicesDevicesLoadedState,
                 DevicesPageLoadedState, DevicesPageRefreshingState, DevicesPageValuesRefreshingState,
                 DevicesLoadingErrorState, DevicesOperationFailedState, AlertContactAddedState,
                 DevicesEditDeviceButtonPressedState, DevicesEditChannelButtonPressedState,
                 DevicesAddAlertButtonPressedState, DevicesEditAlertButtonPressedState>;

} // namespace devices
