#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QQuickWindow;

// Developer aid behind tools/screenshot.sh, on the trend page the operator was taken to: "pick" picks
// the saved graph of four series in the drop-down; "trackball" then holds a press on the chart;
// "period" taps the period box; "edit" picks the graph and presses the configure button, the editor's
// first row expanded; "color" also opens that row's colour picker.
bool isTrendPageScreenshotAction(const QString& action);
QCoro::Task<> runTrendPageScreenshotAction(QQuickWindow* window, QString action);
