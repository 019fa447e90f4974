#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

class IUserRepository;
class UsersBloc;
struct UserModel;

// Edits a copy of the user and posts it to the users page's bloc as SubmitEditedUserEvent; the users
// repository answers whether the roles may change. Modal, not dismissible; shows the dialog and returns
// at once.
QCoro::Task<> showEditUserDialog(QPointer<UsersBloc> bloc, std::shared_ptr<UserModel> user,
                                 std::shared_ptr<IUserRepository> users);
