#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct UserModel;

// The text fields the add-user and edit-user dialogs share, as typed, and what both do with them: the
// base of their controllers.
class UserDialogForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY formChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY formChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString mobilePhone READ mobilePhone WRITE setMobilePhone NOTIFY formChanged)

public:
    static const QString requiredFieldsText;

    explicit UserDialogForm(QObject* parent = nullptr) : QObject(parent) {}

    QString firstName() const { return _firstName; }
    void setFirstName(const QString& text) { _set(_firstName, text); }
    QString lastName() const { return _lastName; }
    void setLastName(const QString& text) { _set(_lastName, text); }
    QString userName() const { return _userName; }
    void setUserName(const QString& text) { _set(_userName, text); }
    QString email() const { return _email; }
    void setEmail(const QString& text) { _set(_email, text); }
    QString mobilePhone() const { return _mobilePhone; }
    void setMobilePhone(const QString& text) { _set(_mobilePhone, text); }

    // The first and last name, username and e-mail each hold more than blanks.
    bool hasRequiredFields() const;
    // The trimmed texts into the record's names, username, e-mail and phone.
    void applyTo(UserModel& user) const;

    // A red message bar for 4 seconds.
    static void showError(const QString& text);

signals:
    void formChanged();

private:
    void _set(QString& value, const QString& next);

    QString _firstName;
    QString _lastName;
    QString _userName;
    QString _email;
    QString _mobilePhone;
};
