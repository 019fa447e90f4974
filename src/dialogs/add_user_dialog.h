#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

class UsersBloc;

// Collects a new user and posts it to the users page's bloc as SubmitNewUserEvent. Modal, not
// dismissible; shows the dialog and returns at once.
QCoro::Task<> showAddUserDialog(QPointer<UsersBloc> bloc);
