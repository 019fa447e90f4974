#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

class UsersBloc;

// Collects a new user and posts it to the users page's bloc as SubmitNewUserEvent. Returns once the
// dialog is shown; until the dialog exists it only writes a diagnostic line.
QCoro::Task<> showAddUserDialog(QPointer<UsersBloc> bloc);
