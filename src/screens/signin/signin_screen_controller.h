#pragma once

#include "dialogs/signin_form.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LoginBloc;

// The logic of the sign-in screen: the form's three texts (the code is shared with the verification-code
// dialog, so a code typed once goes with every later attempt from this screen), their validation, the
// screen's LoginBloc and its listener, which opens the dialog whenever the service asks for the code.
// Creating it clears the current records and every cache but the users list.
class SigninScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    // Set by the last submit that was validated; empty while valid.
    Q_PROPERTY(QString userNameError READ userNameError NOTIFY validationChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY validationChanged)
    Q_PROPERTY(bool requesting READ requesting NOTIFY stateChanged)
    // The user message of the failed attempt; empty in any other state.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)

public:
    static const QString userNameRequired;
    static const QString passwordRequired;

    explicit SigninScreenController(QObject* parent = nullptr);
    ~SigninScreenController() override;

    QString userName() const { return _form.userName(); }
    void setUserName(const QString& userName) { _form.setUserName(userName); }
    QString password() const { return _form.password(); }
    void setPassword(const QString& password) { _form.setPassword(password); }
    QString code() const { return _form.code(); }
    void setCode(const QString& code) { _form.setCode(code); }

    QString userNameError() const { return _userNameError; }
    QString passwordError() const { return _passwordError; }
    bool requesting() const;
    QString failureMessage() const;

    // The button and the password field's Enter: ignored while an attempt runs; otherwise validates the
    // form (nothing trimmed) and, when valid, starts an attempt with the three texts.
    Q_INVOKABLE void submit();

signals:
    void userNameChanged();
    void passwordChanged();
    void codeChanged();
    void validationChanged();
    void stateChanged();

private:
    static void _resetGlobalState();
    void _onBlocStateChanged();

    SigninForm _form;
    LoginBloc* _bloc;
    QString _userNameError;
    QString _passwordError;
    // Posted but not yet started: the bloc's own LoginRequesting comes a turn later.
    bool _submitPending = false;
};
