#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

class UsersBloc;
struct UserModel;

// Sets a new password for the user and posts it to the users page's bloc as SubmitPasswordChangeEvent.
// Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showChangePasswordDialog(QPointer<UsersBloc> bloc, std::shared_ptr<UserModel> user);
