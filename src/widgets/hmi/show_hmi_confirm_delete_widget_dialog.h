#pragma once

#include <QCoro/QCoroTask>

// Asks before a widget is removed from the HMI; true only for "Delete". A tap outside does not close it.
QCoro::Task<bool> showHmiConfirmDeleteWidgetDialog();
