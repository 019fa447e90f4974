/*
 * Opens the add-user dialog with a controller that posts to the bloc, without waiting for it to
 * close.
 */
#include "dialogs/add_user_dialog.h"

#include "bloc/users/users_bloc.h"
#include "core/ui/dialog_host.h"
#include "dialogs/add_user_dialog_controller.h"

QCoro::Task<> showAddUserDialog(QPointer<UsersBloc> bloc) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::AddUser, {}, false, new AddUserDialogController(std::move(bloc))});
    co_return;
}
