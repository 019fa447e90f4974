#include "dialogs/edit_alert_contact_dialog.h"

#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "core/ui/dialog_host.h"
#include "dialogs/alert_contact_dialog_controller.h"

QCoro::Task<> showEditAlertContactDialog(QPointer<AlertContactsBloc> bloc, AlertContactModel contact) {
    // The copy is made now: the dialog never sees the cached record.
    DialogHost::instance().show(DialogRequest{
        DialogKind::AlertContact, {}, false, new AlertContactDialogController(std::move(bloc), contact)});
    co_return;
}
