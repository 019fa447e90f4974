/*
 * Asks the shared dialog host to show the deletion-request confirmation without a controller, then
 * returns without waiting for the dialog.
 */
#include "dialogs/deletion_request_submitted_dialog.h"

#include "core/ui/dialog_host.h"

QCoro::Task<> showDeletionRequestSubmittedDialog() {
    DialogHost::instance().show(DialogRequest{DialogKind::DeletionRequestSubmitted, {}, true});
    co_return;
}
