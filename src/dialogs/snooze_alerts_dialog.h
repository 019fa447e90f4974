#pragma once

#include <QCoro/QCoroTask>
#include <memory>

struct DeviceModel;
namespace devices {
class DeviceBloc;
}

// Makes a new snooze of the device's alerts: "Save" posts SubmitDeviceSnoozeEvent to the page's bloc.
// Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showSnoozeAlertsDialog(devices::DeviceBloc& bloc, std::shared_ptr<DeviceModel> device);
