#pragma once

#include <QCoro/QCoroTask>

class SigninForm;

// Asks for the code the service texted, for the screen's form; a tap outside closes it. Shows the dialog
// and returns at once. The dialog signs in with its own LoginBloc and goes when the route stack is replaced.
QCoro::Task<> showVerificationCodeDialog(SigninForm& form);
