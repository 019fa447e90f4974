#include "dialogs/verification_code_dialog_controller.h"

#include "app/app_services.h"
#include "bloc/login/login_bloc.h"

VerificationCodeDialogController::VerificationCodeDialogController(QObject* parent)
    : QObject(parent), _bloc(new LoginBloc(AppServices::instance().userRepository(), this)) {}

VerificationCodeDialogController::~VerificationCodeDialogController() {
    _bloc->close();
}

void VerificationCodeDialogController::setScreen(SigninScreenController* screen) {
    if (_screen == screen)
        return;
    _screen = screen;
    emit screenChanged();
}

void VerificationCodeDialogController::submit() {
    if (!_screen)
        return;
    _bloc->add(LoginButtonPressed{_screen->userName(), _screen->password(), _screen->code()});
}
