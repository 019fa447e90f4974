#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

class AlertContactsBloc;

// Collects a new contact and posts it to the alert contacts page's bloc as SubmitNewAlertContactEvent.
// Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showAddAlertContactDialog(QPointer<AlertContactsBloc> bloc);
