#include "screens/devices/devices_page_dialogs.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

namespace {
Q_LOGGING_CATEGORY(logDevicesPage, "brenvox.devicespage")

void notYet(const char* dialog) {
    qCInfo(logDevicesPage).noquote()
        << QStringLiteral("DevicesPage: the %1 is not available yet").arg(QLatin1String(dialog));
}

} // namespace

DevicesPageDialogs DevicesPageDialogs::defaults() {
    DevicesPageDialogs dialogs;
    dialogs.editDeviceInfo = [](auto, auto) { notYet("device info dialog"); };
    dialogs.editChannelInfo = [](auto) { notYet("channel info dialog"); };
    dialogs.showDevicesEditAlert = [](auto, bool, auto, auto, auto, auto) { notYet("alert editor"); };
    dialogs.showSnoozeActive = [](auto, auto) { notYet("active-snooze dialog"); };
    dialogs.showSnoozeAlerts = [](auto) { notYet("snooze dialog"); };
    return dialogs;
}
