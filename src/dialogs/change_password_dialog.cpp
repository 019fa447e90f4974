/*
 * Opens the change-password dialog with a controller holding the user, the users bloc and the
 * settings' admin password placeholder.
 */
#include "dialogs/change_password_dialog.h"

#include "bloc/users/users_bloc.h"
#include "core/ui/dialog_host.h"
#include "dialogs/change_password_dialog_controller.h"
#include "services/app_settings.h"

QCoro::Task<> showChangePasswordDialog(QPointer<UsersBloc> bloc, std::shared_ptr<UserModel> user) {
    DialogHost::instance().show(DialogRequest{
        DialogKind::ChangePassword,
        {},
        false,
        new ChangePasswordDialogController(std::move(user), std::move(bloc),
                                           AppSettings::instance().adminPasswordPlaceholder())});
    co_return;
}
