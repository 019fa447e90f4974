/*
 * Shows the non-dismissible active-snooze dialog on a controller carrying the snooze, the device
 * and a pointer to the page's bloc, and finishes without waiting for the dialog to close.
 */
#include "dialogs/show_snooze_active_dialog.h"

#include "core/ui/dialog_host.h"
#include "dialogs/snooze_active_dialog_controller.h"

QCoro::Task<> showSnoozeActiveDialog(devices::DeviceBloc& bloc, std::shared_ptr<DeviceSnoozesDTO> snooze,
                                     std::shared_ptr<DeviceModel> device) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::SnoozeActive, {}, false,
                      new SnoozeActiveDialogController(std::move(snooze), std::move(device), &bloc)});
    co_return;
}
