/*
 * Opens the verification code dialog through the shared DialogHost, with a new controller on the
 * given form, and finishes without waiting for the dialog.
 */
#include "dialogs/verification_code_dialog.h"

#include "core/ui/dialog_host.h"
#include "dialogs/verification_code_dialog_controller.h"

QCoro::Task<> showVerificationCodeDialog(SigninForm& form) {
    DialogHost::instance().show(
        DialogRequest{DialogKind::VerificationCode, {}, true, new VerificationCodeDialogController(form)});
    co_return;
}
