#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

class UsersBloc;
struct UserModel;

// Edits a copy of the user and posts it to the users page's bloc as SubmitEditedUserEvent. Returns once
// the dialog is shown; until the dialog exists it only writes a diagnostic line.
QCoro::Task<> showEditUserDialog(QPointer<UsersBloc> bloc, std::shared_ptr<UserModel> user);
