#pragma once

#include "screens/signin/signin_screen_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class LoginBloc;

// The verification-code dialog's logic: each submit is a sign-in attempt of its own with the screen's
// three texts, through the dialog's own LoginBloc. Its states are not shown: a success replaces the whole
// route stack (which closes the dialog); after anything else the dialog stays as it is.
class VerificationCodeDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SigninScreenController* screen READ screen WRITE setScreen NOTIFY screenChanged)

public:
    explicit VerificationCodeDialogController(QObject* parent = nullptr);
    ~VerificationCodeDialogController() override;

    SigninScreenController* screen() const { return _screen; }
    void setScreen(SigninScreenController* screen);

    // No guard against a running attempt: every press starts one, and the first success navigates.
    Q_INVOKABLE void submit();

signals:
    void screenChanged();

private:
    LoginBloc* _bloc;
    // The screen may go first when the route stack is replaced.
    QPointer<SigninScreenController> _screen;
};
