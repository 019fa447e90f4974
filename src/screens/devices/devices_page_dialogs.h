#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

struct AlertDefinitionWithMetadataModel;
struct ChannelModel;
struct DeviceModel;
struct DeviceSnoozesDTO;
struct LocationModel;
namespace devices {
class DeviceBloc;
}

// The dialogs the devices page opens, as seams that tests replace: each is called with the arguments of
// its dialog and returns once the dialog is open.
struct DevicesPageDialogs {
    std::function<void(std::shared_ptr<DeviceModel>, std::shared_ptr<LocationModel>)> editDeviceInfo;
    std::function<void(std::shared_ptr<ChannelModel>)> editChannelInfo;
    // definition, whether it is new, signed-in account id, device's location id, device id, channel id.
    std::function<void(std::shared_ptr<AlertDefinitionWithMetadataModel>, bool, std::optional<qint64>,
                       std::optional<qint64>, std::optional<qint64>, std::optional<qint64>)>
        showDevicesEditAlert;
    std::function<void(std::shared_ptr<DeviceSnoozesDTO>, std::shared_ptr<DeviceModel>)> showSnoozeActive;
    std::function<void(std::shared_ptr<DeviceModel>)> showSnoozeAlerts;

    // The page's dialogs, posting to its bloc.
    static DevicesPageDialogs defaults(devices::DeviceBloc& bloc);
};
