/*
 * Builds the default dialog seam: its editor fetches the bloc when called and starts the edit
 * dialog as a detached task named after the alerts page.
 */
#include "screens/alerts/alerts_page_dialogs.h"

#include "bloc/alerts/alerts_bloc.h"
#include "core/async/run_detached.h"
#include "dialogs/alerts_edit_alert_dialog.h"

#include <QString>

AlertsPageDialogs AlertsPageDialogs::defaults(std::function<alerts::AlertsBloc*()> bloc) {
    AlertsPageDialogs dialogs;
    dialogs.showAlertsEditAlert = [bloc = std::move(bloc)](auto definition, std::optional<qint64> accountId) {
        // With no getter, or a getter returning null, nothing opens.
        if (alerts::AlertsBloc* page = bloc ? bloc() : nullptr)
            runDetached(showAlertsEditAlertDialog(*page, std::move(definition), accountId),
                        QStringLiteral("AlertsPage"));
    };
    return dialogs;
}
