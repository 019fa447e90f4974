#pragma once

#include "dialogs/signin_form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LoginBloc;

// The verification-code dialog's logic: the code field edits the form's code, and each submit is a
// sign-in attempt of its own with the form's three texts, through the dialog's own LoginBloc. Its states
// are not shown, but for the running attempt, during which Submit is disabled: a success replaces the
// whole route stack (which closes the dialog); after anything else the dialog stays as it is.
class VerificationCodeDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showVerificationCodeDialog")
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool requesting READ requesting NOTIFY requestingChanged)

public:
    explicit VerificationCodeDialogController(SigninForm& form, QObject* parent = nullptr);
    ~VerificationCodeDialogController() override;

    QString code() const;
    void setCode(const QString& code);

    // From the press until the attempt has failed or asked for the code again; after a success until the
    // dialog goes.
    bool requesting() const;

    // Ignored while an attempt runs, so that one press sends one code.
    Q_INVOKABLE void submit();

signals:
    void codeChanged();
    void requestingChanged();

private:
    void _onBlocStateChanged();

    LoginBloc* _bloc;
    // The screen, and its form, may go first when the route stack is replaced.
    QPointer<SigninForm> _form;
    // Posted but not yet started: the bloc's own LoginRequesting comes a turn later.
    bool _submitPending = false;
};
