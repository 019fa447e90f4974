#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Tells the user which role the refused action needs. Shows the dialog and returns at once.
QCoro::Task<> showRolePermissionDeniedDialog(QString roleName);
