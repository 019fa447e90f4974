/*
 * Opens the devices page's alert editor. A missing definition, or one without an inner
 * alertDefinition, opens nothing. Otherwise the four optional ids are bundled into an
 * AlertEditorCore under the devices rules. That core is moved into a new
 * AlertEditDialogController, which reaches the bloc through a devices editor port. The host shows
 * the dialog and the coroutine ends without awaiting it.
 */
#include "dialogs/devices_edit_alert_dialog.h"

#include "core/ui/dialog_host.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "dialogs/alert_edit_dialog_controller.h"
#include "dialogs/alert_editor_port.h"

QCoro::Task<> showDevicesEditAlertDialog(devices::DeviceBloc& bloc,
                                         std::shared_ptr<AlertDefinitionWithMetadataModel> definition,
                                         bool isNew, std::optional<qint64> accountId,
                                         std::optional<qint64> locationId, std::optional<qint64> deviceId,
                                         std::optional<qint64> channelId) {
    if (!definition || !definition->alertDefinition)
        co_return;
    // The core is moved into the controller below, so this local is not used after the show call.
    AlertEditorCore core(AlertEditorRules::devices, definition, isNew,
                         AlertEditorIds{accountId, locationId, deviceId, channelId});
    DialogHost::instance().show(
        DialogRequest{DialogKind::DevicesEditAlert,
                      {},
                      false,
                      new AlertEditDialogController(AlertEditorPort::devices(bloc), std::move(core))});
}
