/*
 * Opens the alerts page's editor over an existing definition, with a core built under alerts rules
 * and never as new.
 */
#include "dialogs/alerts_edit_alert_dialog.h"

#include "core/ui/dialog_host.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "dialogs/alert_edit_dialog_controller.h"
#include "dialogs/alert_editor_port.h"

QCoro::Task<> showAlertsEditAlertDialog(alerts::AlertsBloc& bloc,
                                        std::shared_ptr<AlertDefinitionWithMetadataModel> definition,
                                        std::optional<qint64> accountId) {
    // The core's constructor dereferences the definition record, so neither may be null.
    if (!definition || !definition->alertDefinition)
        co_return;
    // Only the account id is given; it fills the placeholder contact.
    AlertEditorCore core(AlertEditorRules::alerts, definition, false, AlertEditorIds{accountId, {}, {}, {}});
    DialogHost::instance().show(
        DialogRequest{DialogKind::AlertsEditAlert,
                      {},
                      false,
                      new AlertEditDialogController(AlertEditorPort::alerts(bloc), std::move(core))});
}
