#pragma once

#include "dialogs/signin_form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LoginBloc;

// The verification-code dialog's logic: the code field edits the form's code, and each submit is a
// sign-in attempt of its own with the form's three texts, through the dialog's own LoginBloc. Its states
// are not shown: a success replaces the whole route stack (which closes the dialog); after anything else
// the dialog stays as it is.
class VerificationCodeDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showVerificationCodeDialog")
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)

public:
    explicit VerificationCodeDialogController(SigninForm& form, QObject* parent = nullptr);
    ~VerificationCodeDialogController() override;

    QString code() const;
    void setCode(const QString& code);

    // No guard against a running attempt: every press starts one, and the first success navigates.
    Q_INVOKABLE void submit();

signals:
    void codeChanged();

private:
    LoginBloc* _bloc;
    // The screen, and its form, may go first when the route stack is replaced.
    QPointer<SigninForm> _form;
};
