#include "dialogs/verification_code_dialog.h"

#include "core/ui/dialog_host.h"
#include "screens/signin/signin_screen_controller.h"

QCoro::Task<> showVerificationCodeDialog(SigninScreenController* screen) {
    DialogHost::instance().show(DialogRequest{QStringLiteral("VerificationCodeDialog"),
                                              {{QStringLiteral("screen"), QVariant::fromValue(screen)}},
                                              true});
    co_return;
}
