/*
 * Keeps the new-HMI dialog's editable values and turns them into one bloc event. The constructor
 * copies the offered role names and starts all three role choices at the first one. Every setter
 * goes through _set, so valuesChanged fires only on a real change. The icon index and label are
 * computed from the icon name on each read. create resolves the three role names to ids and posts
 * HmiCreatedEvent, and cancel posts HmiCancelCreateEvent. The shared _answered flag lets only the
 * first of the two post.
 */
#include "dialogs/new_hmi_dialog_controller.h"

#include "bloc/hmi/hmi_bloc.h"
#include "data/models/brenvox_role_model.h"

#include <QVariantMap>

const QString NewHmiDialogController::defaultIconName = QStringLiteral("solid industry-windows");

NewHmiDialogController::NewHmiDialogController(bvxdata::SharedList<BrenvoxRoleModel> roles, HmiBloc* bloc,
                                               QObject* parent)
    : QObject(parent), _roles(roles ? std::move(roles) : bvxdata::makeList<BrenvoxRoleModel>()), _bloc(bloc) {
    for (const std::shared_ptr<BrenvoxRoleModel>& role : *_roles)
        _roleNames.append(role->name);
    // QStringList::value returns an empty string for an out-of-range index, so an empty role list
    // does not fault here.
    const QString first = _roleNames.value(0);
    _viewRoleName = first;
    _editRoleName = first;
    _sendCommandRoleName = first;
}

// One signal covers every value, so writing the same text back emits nothing.
void NewHmiDialogController::_set(QString& value, const QString& next) {
    if (value == next)
        return;
    value = next;
    emit valuesChanged();
}

void NewHmiDialogController::setTitle(const QString& title) {
    _set(_title, title);
}

void NewHmiDialogController::setIconName(const QString& iconName) {
    // The empty name is mapped before _set compares, so setIconName("") while the icon is already
    // the default emits nothing.
    _set(_iconName, iconName.isEmpty() ? defaultIconName : iconName);
}

void NewHmiDialogController::setViewRoleName(const QString& name) {
    _set(_viewRoleName, name);
}

void NewHmiDialogController::setEditRoleName(const QString& name) {
    _set(_editRoleName, name);
}

void NewHmiDialogController::setSendCommandRoleName(const QString& name) {
    _set(_sendCommandRoleName, name);
}

// The list is rebuilt on every call. iconIndex and iconLabel scan this same list, so its order is
// the menu order they report.
QVariantList NewHmiDialogController::iconChoices() {
    const auto choice = [](const char* value, const char* label) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), QString::fromLatin1(label)}};
    };
    return {choice("solid tower-observation", "Tower"), choice("solid industry-windows", "Plant"),
            choice("solid pump", "Pumping Station")};
}

int NewHmiDialogController::iconIndex() const {
    const QVariantList choices = iconChoices();
    // This is a linear match on the "value" key. For example, "solid pump" gives 2, and a name set
    // from outside the menu gives -1.
    for (qsizetype index = 0; index < choices.size(); ++index) {
        if (choices[index].toMap().value(QStringLiteral("value")).toString() == _iconName)
            return int(index);
    }
    return -1;
}

QString NewHmiDialogController::iconLabel() const {
    const int index = iconIndex();
    return index < 0 ? QString() : iconChoices()[index].toMap().value(QStringLiteral("label")).toString();
}

qint64 NewHmiDialogController::roleIdOf(const QString& name) const {
    for (const std::shared_ptr<BrenvoxRoleModel>& role : *_roles) {
        if (role->name == name)
            return role->id;
    }
    // An empty name also lands here, which is what the role fields hold when no role was offered.
    return 0;
}

void NewHmiDialogController::create() {
    // With no bloc, nothing is posted and _answered stays false, so a later press can still
    // answer.
    if (_answered || !_bloc)
        return;
    _answered = true;
    // Role ids go in edit, view, send-command order, unlike the view, edit, send-command order of
    // the properties.
    _bloc->add(HmiCreatedEvent{roleIdOf(_editRoleName), roleIdOf(_viewRoleName),
                               roleIdOf(_sendCommandRoleName), _title, _iconName});
}

void NewHmiDialogController::cancel() {
    if (_answered || !_bloc)
        return;
    _answered = true;
    _bloc->add(HmiCancelCreateEvent{});
}
