/*
 * Shows the non-dismissible snooze dialog on a new controller holding the device and the page's
 * bloc, and finishes without waiting.
 */
#include "dialogs/snooze_alerts_dialog.h"

#include "core/ui/dialog_host.h"
#include "dialogs/snooze_alerts_dialog_controller.h"

QCoro::Task<> showSnoozeAlertsDialog(devices::DeviceBloc& bloc, std::shared_ptr<DeviceModel> device) {
    DialogHost::instance().show(DialogRequest{DialogKind::SnoozeAlerts, {}, false,
                                              new SnoozeAlertsDialogController(std::move(device), &bloc)});
    co_return;
}
