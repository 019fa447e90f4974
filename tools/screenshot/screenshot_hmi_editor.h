#pragma once

#include <QString>

class QQuickWindow;

// Developer aid behind tools/screenshot.sh, on the home page's HMI editor: "edit" enters editing mode,
// "toolbox" also opens the widget toolbox, "save" saves the HMI shown (its toast), "pumpDialog" and
// "ledDialog" open the Properties of the first pump controller or LED of the HMI. False when the window
// shows no HMI editor, so the trend page keeps its own "edit".
bool runHmiEditorScreenshotAction(QQuickWindow* window, const QString& action);
