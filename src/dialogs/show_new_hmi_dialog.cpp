/*
 * Shows the new-HMI dialog on a fresh controller holding the roles and the bloc, and finishes
 * without waiting.
 */
#include "dialogs/show_new_hmi_dialog.h"

#include "core/ui/dialog_host.h"
#include "dialogs/new_hmi_dialog_controller.h"

QCoro::Task<> showNewHmiDialog(HmiData data, bvxdata::SharedList<BrenvoxRoleModel> roles, HmiBloc& bloc) {
    Q_UNUSED(data);
    DialogHost::instance().show(
        DialogRequest{DialogKind::NewHmi, {}, false, new NewHmiDialogController(std::move(roles), &bloc)});
    co_return;
}
