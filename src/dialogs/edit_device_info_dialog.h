#pragma once

#include <QCoro/QCoroTask>
#include <memory>

struct DeviceModel;
struct LocationModel;
namespace devices {
class DeviceBloc;
}

// Renames a device: "Close" changes nothing, "Save" posts SubmitEditedDeviceModelEvent to the page's
// bloc. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> editDeviceInfoDialog(devices::DeviceBloc& bloc, std::shared_ptr<DeviceModel> device,
                                   std::shared_ptr<LocationModel> location);
