#pragma once

#include <QCoro/QCoroTask>
#include <memory>

struct DeviceModel;
struct DeviceSnoozesDTO;
namespace devices {
class DeviceBloc;
}

// Offers to cancel the device's active snooze: "Cancel Snooze" posts CancelDeviceSnoozeEvent to the
// page's bloc. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showSnoozeActiveDialog(devices::DeviceBloc& bloc, std::shared_ptr<DeviceSnoozesDTO> snooze,
                                     std::shared_ptr<DeviceModel> device);
