/*
 * Each setter stores its text and emits its own signal only when the text differs, so writing the
 * same value back emits nothing.
 */
#include "dialogs/signin_form.h"

void SigninForm::setUserName(const QString& userName) {
    if (_userName == userName)
        return;
    _userName = userName;
    emit userNameChanged();
}

void SigninForm::setPassword(const QString& password) {
    if (_password == password)
        return;
    _password = password;
    emit passwordChanged();
}

void SigninForm::setCode(const QString& code) {
    if (_code == code)
        return;
    _code = code;
    emit codeChanged();
}
