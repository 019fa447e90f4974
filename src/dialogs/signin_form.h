#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The three texts of a sign-in screen's form. The screen owns it and shares it with the
// verification-code dialog, so a code typed once goes with every later attempt from that screen.
class SigninForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the sign-in screen's controller")
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)

public:
    using QObject::QObject;

    QString userName() const { return _userName; }
    void setUserName(const QString& userName);
    QString password() const { return _password; }
    void setPassword(const QString& password);
    QString code() const { return _code; }
    void setCode(const QString& code);

signals:
    void userNameChanged();
    void passwordChanged();
    void codeChanged();

private:
    QString _userName;
    QString _password;
    QString _code;
};
