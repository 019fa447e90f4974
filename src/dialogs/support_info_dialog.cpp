/*
 * Shows the dismissible support-info dialog with a controller holding the report choice, and
 * finishes at once.
 */
#include "dialogs/support_info_dialog.h"

#include "core/ui/dialog_host.h"

QCoro::Task<> showSupportInfoDialog(LinkFailureReport report) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::SupportInfo, {}, true, new SupportInfoDialogController(report)});
    co_return;
}
