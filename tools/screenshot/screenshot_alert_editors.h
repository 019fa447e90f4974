#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QQuickWindow;

// Developer aid behind tools/screenshot.sh, the alert editors: on "/devices", "addAlert" presses the
// add-alert button of the first device's first channel and "editAlert=ID" the alert row of definition ID;
// on "/alerts", "edit=ID" presses the settings button of definition ID's first tile and "pick" opens the
// contact picker over the editor of the first tile. Each waits for the page's tiles first. "pick" is also
// a trend page action: it is taken here only while the alerts page shows.
bool isAlertEditorScreenshotAction(QQuickWindow* window, const QString& action);
QCoro::Task<> runAlertEditorScreenshotAction(QQuickWindow* window, QString action);
