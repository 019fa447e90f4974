/*
 * Shows the device rename dialog. The controller takes the device, its location (which may be
 * null) and the page's bloc, and the coroutine returns as soon as the dialog is shown.
 */
#include "dialogs/edit_device_info_dialog.h"

#include "core/ui/dialog_host.h"
#include "dialogs/edit_device_info_dialog_controller.h"

QCoro::Task<> editDeviceInfoDialog(devices::DeviceBloc& bloc, std::shared_ptr<DeviceModel> device,
                                   std::shared_ptr<LocationModel> location) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::EditDeviceInfo, {}, false,
                      new EditDeviceInfoDialogController(std::move(device), std::move(location), &bloc)});
    co_return;
}
