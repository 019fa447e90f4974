#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QQuickWindow;

// Developer aid behind tools/screenshot.sh: "widgetConfig" opens the widget configuration dialog on the
// first pump controller of the account's HMIs once they are loaded, as its "Properties" does.
bool isWidgetConfigScreenshotAction(const QString& action);
QCoro::Task<> runWidgetConfigScreenshotAction(QQuickWindow* window);
