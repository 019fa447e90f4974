/*
 * Shows the user edit dialog with a controller that takes the user, the page's bloc and the users
 * repository used for the role-permission question, then returns without awaiting the dialog.
 */
#include "dialogs/edit_user_dialog.h"

#include "bloc/users/users_bloc.h"
#include "core/ui/dialog_host.h"
#include "data/repository/i_user_repository.h"
#include "dialogs/edit_user_dialog_controller.h"

QCoro::Task<> showEditUserDialog(QPointer<UsersBloc> bloc, std::shared_ptr<UserModel> user,
                                 std::shared_ptr<IUserRepository> users) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::EditUser,
                      {},
                      false,
                      new EditUserDialogController(std::move(user), std::move(bloc), std::move(users))});
    co_return;
}
