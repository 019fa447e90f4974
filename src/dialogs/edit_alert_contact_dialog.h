#pragma once

#include "data/models/alert_contact_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class AlertContactsBloc;

// Edits a copy of the contact and posts it to the alert contacts page's bloc as
// SubmitEditedAlertContactEvent. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showEditAlertContactDialog(QPointer<AlertContactsBloc> bloc, AlertContactModel contact);
