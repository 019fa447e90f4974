/*
 * Builds the default dialog seams of the devices page. Each lambda hands its dialog call, with the
 * bloc and its own arguments, to runDetached under the owner name "DevicesPage". It returns
 * without waiting for the dialog to finish.
 */
#include "screens/devices/devices_page_dialogs.h"

#include "bloc/device/device_bloc.h"
#include "core/async/run_detached.h"
#include "dialogs/devices_edit_alert_dialog.h"
#include "dialogs/edit_channel_info_dialog.h"
#include "dialogs/edit_device_info_dialog.h"
#include "dialogs/show_snooze_active_dialog.h"
#include "dialogs/snooze_alerts_dialog.h"

#include <QPointer>
#include <QString>

namespace {

// The owner name passed to runDetached with every dialog.
const QString owner = QStringLiteral("DevicesPage");

} // namespace

DevicesPageDialogs DevicesPageDialogs::defaults(devices::DeviceBloc& bloc) {
    // A copy of the seams may outlive the bloc; it then opens nothing.
    const QPointer<devices::DeviceBloc> page(&bloc);
    DevicesPageDialogs dialogs;
    dialogs.editDeviceInfo = [page](auto device, auto location) {
        if (page)
            runDetached(editDeviceInfoDialog(*page, std::move(device), std::move(location)), owner);
    };
    dialogs.editChannelInfo = [page](auto channel) {
        if (page)
            runDetached(editChannelInfoDialog(*page, std::move(channel)), owner);
    };
    dialogs.showDevicesEditAlert = [page](auto definition, bool isNew, auto accountId, auto locationId,
                                          auto deviceId, auto channelId) {
        if (page)
            runDetached(showDevicesEditAlertDialog(*page, std::move(definition), isNew, accountId, locationId,
                                                   deviceId, channelId),
                        owner);
    };
    dialogs.showSnoozeActive = [page](auto snooze, auto device) {
        if (page)
            runDetached(showSnoozeActiveDialog(*page, std::move(snooze), std::move(device)), owner);
    };
    dialogs.showSnoozeAlerts = [page](auto device) {
        if (page)
            runDetached(showSnoozeAlertsDialog(*page, std::move(device)), owner);
    };
    return dialogs;
}
