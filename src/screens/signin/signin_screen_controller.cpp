/*
 * Validates the sign-in form and passes each attempt to a LoginBloc owned by the controller,
 * mirroring the bloc's state to QML as requesting and failureMessage. Construction first wipes the
 * data left by an earlier session: every bvxdata store but the users, and the trend state through
 * an optional frame-step hook. submit marks an attempt pending before posting it, and the pending
 * flag clears on the bloc's next state change. That state change is also where a two-factor
 * request opens the verification dialog, which shares the form and so fills in the code property.
 */
#include "screens/signin/signin_screen_controller.h"

#include "app/app_services.h"
#include "bloc/login/login_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "dialogs/verification_code_dialog.h"

const QString SigninScreenController::userNameRequired = QStringLiteral("Please enter valid user name");
const QString SigninScreenController::passwordRequired = QStringLiteral("Please enter password");

SigninScreenController::SigninScreenController(QObject* parent)
    : QObject(parent), _bloc(new LoginBloc(AppServices::instance().userRepository(), this)) {
    _resetGlobalState();
    connect(&_form, &SigninForm::userNameChanged, this, &SigninScreenController::userNameChanged);
    connect(&_form, &SigninForm::passwordChanged, this, &SigninScreenController::passwordChanged);
    connect(&_form, &SigninForm::codeChanged, this, &SigninScreenController::codeChanged);
    connect(_bloc, &BlocBase::stateChanged, this, &SigninScreenController::_onBlocStateChanged);
}

SigninScreenController::~SigninScreenController() {
    // Closed here, before Qt deletes the bloc as a child of this controller.
    _bloc->close();
}

void SigninScreenController::_resetGlobalState() {
    bvxdata::clearAllButUsers();
    // The graphs of whoever signed in before must not show for the next user.
    const FrameSteps& steps = AppServices::instance().frameSteps();
    // The hook may be unset; it is called only when present.
    if (steps.resetTrendState)
        steps.resetTrendState();
}

bool SigninScreenController::requesting() const {
    // The pending flag covers the gap between add and the bloc's LoginRequesting, so a second
    // press in that gap is still ignored.
    return _submitPending || std::holds_alternative<LoginRequesting>(_bloc->state());
}

QString SigninScreenController::failureMessage() const {
    const auto* failure = std::get_if<LoginFailure>(&_bloc->state());
    return failure ? failure->error.userMessage() : QString();
}

void SigninScreenController::submit() {
    if (requesting())
        return;
    _userNameError = _form.userName().isEmpty() ? userNameRequired : QString();
    _passwordError = _form.password().isEmpty() ? passwordRequired : QString();
    // Both fields are checked before the early return, so both errors can show at once.
    emit validationChanged();
    if (!_userNameError.isEmpty() || !_passwordError.isEmpty())
        return;
    _submitPending = true;
    _bloc->add(LoginButtonPressed{_form.userName(), _form.password(), _form.code()});
    emit stateChanged();
}

void SigninScreenController::_onBlocStateChanged() {
    // Any state ends the pending phase, whether it is requesting, failure or a code request.
    _submitPending = false;
    emit stateChanged();
    // The dialog runs detached, so this listener returns at once; it edits the same form, so the
    // next submit sends the code typed there.
    if (std::holds_alternative<Login2FARequired>(_bloc->state()))
        runDetached(showVerificationCodeDialog(_form), QStringLiteral("SigninScreen"));
}
