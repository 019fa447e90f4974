#pragma once

#include "bvxdata/bvxdata.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class HmiBloc;

// The new-HMI dialog's values and its two buttons. The three roles start at the first role offered;
// with no role offered they stay empty and resolve to id 0, as a name no role has.
class NewHmiDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showNewHmiDialog")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY valuesChanged)
    Q_PROPERTY(QString iconName READ iconName WRITE setIconName NOTIFY valuesChanged)
    Q_PROPERTY(QString viewRoleName READ viewRoleName WRITE setViewRoleName NOTIFY valuesChanged)
    Q_PROPERTY(QString editRoleName READ editRoleName WRITE setEditRoleName NOTIFY valuesChanged)
    Q_PROPERTY(QString sendCommandRoleName READ sendCommandRoleName WRITE setSendCommandRoleName NOTIFY
                   valuesChanged)
    Q_PROPERTY(QStringList roleNames READ roleNames CONSTANT)
    // The icon choices in menu order, each {value, label}.
    Q_PROPERTY(QVariantList iconChoices READ iconChoices CONSTANT)
    // The current choice's place in the menu and its label, read from the icon name.
    Q_PROPERTY(int iconIndex READ iconIndex NOTIFY valuesChanged)
    Q_PROPERTY(QString iconLabel READ iconLabel NOTIFY valuesChanged)

public:
    static const QString defaultIconName;

    NewHmiDialogController(bvxdata::SharedList<BrenvoxRoleModel> roles, HmiBloc* bloc,
                           QObject* parent = nullptr);

    QString title() const { return _title; }
    void setTitle(const QString& title);
    QString iconName() const { return _iconName; }
    // An empty value, a choice without one, sets the default icon.
    void setIconName(const QString& iconName);
    QString viewRoleName() const { return _viewRoleName; }
    void setViewRoleName(const QString& name);
    QString editRoleName() const { return _editRoleName; }
    void setEditRoleName(const QString& name);
    QString sendCommandRoleName() const { return _sendCommandRoleName; }
    void setSendCommandRoleName(const QString& name);
    QStringList roleNames() const { return _roleNames; }
    static QVariantList iconChoices();
    // -1 and an empty label for a name no choice has.
    int iconIndex() const;
    QString iconLabel() const;

    // The id of the first role with the name, 0 when none has it.
    qint64 roleIdOf(const QString& name) const;

    // Post to the bloc; the dialog closes itself afterwards. The dialog answers once: a press that comes
    // while it goes posts nothing more.
    Q_INVOKABLE void create();
    Q_INVOKABLE void cancel();

signals:
    void valuesChanged();

private:
    void _set(QString& value, const QString& next);

    bvxdata::SharedList<BrenvoxRoleModel> _roles;
    QPointer<HmiBloc> _bloc;
    QStringList _roleNames;
    QString _title;
    QString _iconName = defaultIconName;
    QString _viewRoleName;
    QString _editRoleName;
    QString _sendCommandRoleName;
    bool _answered = false;
};
