#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Runs a task nobody awaits. A failure that escapes it is written as one diagnostic line
// with the component prefix, and the application goes on.
QCoro::Task<> runDetached(QCoro::Task<> task, QString component);
