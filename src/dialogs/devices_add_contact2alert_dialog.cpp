/*
 * Opens the devices page's add-contact-to-alert dialog. A null definition copy opens nothing.
 * Otherwise a new controller receives a devices editor port over the bloc and takes the copy, and
 * the coroutine ends once the host has shown the dialog.
 */
#include "dialogs/devices_add_contact2alert_dialog.h"

#include "core/ui/dialog_host.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "dialogs/add_contact_to_alert_dialog_controller.h"
#include "dialogs/alert_editor_port.h"

QCoro::Task<> showDevicesAddContactToAlertDialog(devices::DeviceBloc& bloc,
                                                 std::shared_ptr<AlertDefinitionWithMetadataModel> copy) {
    if (!copy)
        co_return;
    DialogHost::instance().show(DialogRequest{
        DialogKind::AddContactToAlert,
        {},
        false,
        new AddContactToAlertDialogController(AlertEditorPort::devices(bloc), std::move(copy))});
}
