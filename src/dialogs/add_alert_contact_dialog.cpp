/*
 * Opens the add alert-contact dialog with a new controller bound to the bloc, and returns without
 * waiting for it to close.
 */
#include "dialogs/add_alert_contact_dialog.h"

#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "core/ui/dialog_host.h"
#include "dialogs/alert_contact_dialog_controller.h"

QCoro::Task<> showAddAlertContactDialog(QPointer<AlertContactsBloc> bloc) {
    DialogHost::instance().show(DialogRequest{
        DialogKind::AlertContact, {}, false, new AlertContactDialogController(std::move(bloc))});
    co_return;
}
