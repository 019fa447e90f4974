/*
 * Links the dialog to a private LoginBloc. Code edits go straight into the SigninForm, and submit
 * posts a LoginButtonPressed with the form's user name, password and code. requesting combines a
 * local pending flag with the bloc's LoginRequesting state, so the attempt counts as running from
 * the press onward.
 */
#include "dialogs/verification_code_dialog_controller.h"

#include "app/app_services.h"
#include "bloc/login/login_bloc.h"

VerificationCodeDialogController::VerificationCodeDialogController(SigninForm& form, QObject* parent)
    : QObject(parent), _bloc(new LoginBloc(AppServices::instance().userRepository(), this)), _form(&form) {
    // The form's codeChanged is forwarded, so the dialog's field follows changes made to the form
    // elsewhere.
    connect(&form, &SigninForm::codeChanged, this, &VerificationCodeDialogController::codeChanged);
    connect(_bloc, &BlocBase::stateChanged, this, &VerificationCodeDialogController::_onBlocStateChanged);
}

VerificationCodeDialogController::~VerificationCodeDialogController() {
    // The bloc is a child of this object, so it is closed here, before QObject deletes its
    // children.
    _bloc->close();
}

QString VerificationCodeDialogController::code() const {
    // Once the form has gone, the code reads as empty and setCode does nothing.
    return _form ? _form->code() : QString();
}

void VerificationCodeDialogController::setCode(const QString& code) {
    if (_form)
        _form->setCode(code);
}

bool VerificationCodeDialogController::requesting() const {
    return _submitPending || std::holds_alternative<LoginRequesting>(_bloc->state());
}

void VerificationCodeDialogController::submit() {
    if (!_form || requesting())
        return;
    _submitPending = true;
    _bloc->add(LoginButtonPressed{_form->userName(), _form->password(), _form->code()});
    emit requestingChanged();
}

void VerificationCodeDialogController::_onBlocStateChanged() {
    // Any state change ends the pending stage. From then on, requesting follows only the bloc's
    // own state.
    _submitPending = false;
    emit requestingChanged();
}
