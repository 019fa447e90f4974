#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QQuickWindow;

// Developer aid behind tools/screenshot.sh, on the devices page: "editDevice" opens the device info
// dialog and "editChannel" the channel info dialog of the first device's first channel; "snooze" opens
// the snooze dialog of the first device that is not snoozed, "snoozeActive" the active-snooze dialog of
// the first one that is. Each waits for the page's tiles first.
bool isDevicesPageScreenshotAction(const QString& action);
QCoro::Task<> runDevicesPageScreenshotAction(QQuickWindow* window, QString action);
