#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The support telephone number and e-mail address of the application settings, for the views.
class SupportContact : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)

public:
    using QObject::QObject;

    QString phone() const;
    QString email() const;
};
