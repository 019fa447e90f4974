#pragma once

#include <QCoro/QCoroTask>

class QQuickWindow;

// Developer aid behind tools/screenshot.sh: opens the trend graph editor on the account's first saved
// graph of four series (devices, roles and graphs read from the service first), its first row expanded;
// with pickColor, also that row's colour picker.
QCoro::Task<> showTrendGraphDialogForScreenshot(QQuickWindow* window, bool pickColor);
