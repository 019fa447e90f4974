#include "dialogs/change_password_dialog_controller.h"

#include "bloc/users/users_bloc.h"
#include "data/models/user_model.h"
#include "dialogs/user_dialog_form.h"
#include "screens/users/user_tile.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logChangePassword, "brenvox.dialogs.changepassword")
} // namespace

const QString ChangePasswordDialogController::currentMissingText =
    QStringLiteral("Please enter your current password");
const QString ChangePasswordDialogController::newMissingText = QStringLiteral("Please enter a new password");
const QString ChangePasswordDialogController::tooShortText =
    QStringLiteral("Password must be at least 8 characters");
const QString ChangePasswordDialogController::mismatchText = QStringLiteral("Passwords do not match");

ChangePasswordDialogController::ChangePasswordDialogController(std::shared_ptr<UserModel> user,
                                                               QPointer<UsersBloc> bloc,
                                                               QString adminPlaceholder, QObject* parent)
    : QObject(parent), _user(user ? std::move(user) : std::make_shared<UserModel>()), _bloc(std::move(bloc)),
      _adminPlaceholder(std::move(adminPlaceholder)), _self(isSignedInUser(*_user)) {}

QString ChangePasswordDialogController::title() const {
    return QStringLiteral("Change Password for ") + _user->first.value_or(QStringLiteral("User"));
}

void ChangePasswordDialogController::_set(QString& value, const QString& next) {
    if (value == next)
        return;
    value = next;
    emit passwordsChanged();
}

void ChangePasswordDialogController::setCurrentPassword(const QString& text) {
    _set(_current, text);
}

void ChangePasswordDialogController::setNewPassword(const QString& text) {
    _set(_new, text);
}

void ChangePasswordDialogController::setConfirmPassword(const QString& text) {
    _set(_confirm, text);
}

void ChangePasswordDialogController::toggleHidden(Field field) {
    bool& hidden = field == Field::Current ? _currentHidden
                   : field == Field::New   ? _newHidden
                                           : _confirmHidden;
    hidden = !hidden;
    emit hiddenChanged();
}

std::optional<QString> ChangePasswordDialogController::refusal() const {
    if (_self && _current.isEmpty())
        return currentMissingText;
    if (_new.isEmpty())
        return newMissingText;
    if (_new.size() < minimumLength)
        return tooShortText;
    if (_confirm != _new)
        return mismatchText;
    return std::nullopt;
}

SubmitPasswordChangeEvent ChangePasswordDialogController::passwordChange() const {
    return SubmitPasswordChangeEvent{_user->id.value_or(0), _self ? _current : _adminPlaceholder, _new};
}

void ChangePasswordDialogController::submit() {
    if (const std::optional<QString> failure = refusal()) {
        UserDialogForm::showError(*failure);
        return;
    }
    if (!_user->id) {
        // Nothing to address: a user the service has not numbered yet.
        qCWarning(logChangePassword).noquote() << QStringLiteral("ChangePasswordDialog: the user has no id");
        return;
    }
    if (!_bloc)
        return;
    if (std::optional<SaveReply> reply = _progress.begin()) {
        SubmitPasswordChangeEvent change = passwordChange();
        change.reply = std::move(*reply);
        _bloc->add(std::move(change));
    }
}

void ChangePasswordDialogController::clearPasswords() {
    setCurrentPassword(QString());
    setNewPassword(QString());
    setConfirmPassword(QString());
}
