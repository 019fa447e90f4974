/*
 * Holds the add-user dialog's password, account flags and ticked roles on top of the shared form
 * fields. save checks saveRefusal first, then builds record and posts it to the bloc together with
 * the reply taken from the save progress.
 */
#include "dialogs/add_user_dialog_controller.h"

#include "bloc/users/users_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/models/account_model.h"
#include "data/models/user_model.h"

const QString AddUserDialogController::accountNotLoadedText =
    QStringLiteral("Account not loaded. Please try again.");

// The role list rebuilds on each state change of the bloc. When there is no bloc, no connection is
// made.
AddUserDialogController::AddUserDialogController(QPointer<UsersBloc> bloc, QObject* parent)
    : UserDialogForm(parent), _bloc(std::move(bloc)), _roles({}, this) {
    if (_bloc)
        connect(_bloc, &BlocBase::stateChanged, &_roles, &UserDialogRoleListModel::rebuild);
}

void AddUserDialogController::setPassword(const QString& password) {
    if (_password == password)
        return;
    _password = password;
    emit passwordChanged();
}

void AddUserDialogController::setForcePasswordReset(bool on) {
    if (_forcePasswordReset == on)
        return;
    _forcePasswordReset = on;
    emit flagsChanged();
}

void AddUserDialogController::setTwoFactorEnabled(bool on) {
    if (_twoFactorEnabled == on)
        return;
    _twoFactorEnabled = on;
    emit flagsChanged();
}

std::optional<QString> AddUserDialogController::saveRefusal() const {
    // A password of blanks is a password.
    if (!hasRequiredFields() || _password.isEmpty())
        return requiredFieldsText;
    // This is checked after the fields, so a form with missing fields reports that first, even
    // when no account is loaded.
    if (!bvxdata::currentAccount)
        return accountNotLoadedText;
    return std::nullopt;
}

std::shared_ptr<UserModel> AddUserDialogController::record() const {
    auto user = std::make_shared<UserModel>();
    applyTo(*user);
    user->password = _password;
    if (const std::shared_ptr<AccountModel> account = bvxdata::currentAccount)
        user->accountId = account->id;
    user->roles = _roles.tickedIds();
    user->forcePasswordReset = _forcePasswordReset;
    user->twoFactorEnabled = _twoFactorEnabled;
    return user;
}

void AddUserDialogController::save() {
    if (const std::optional<QString> refusal = saveRefusal()) {
        showError(*refusal);
        return;
    }
    // If the bloc is gone since the dialog opened, Save does nothing and shows no message.
    if (!_bloc)
        return;
    // No reply means a save already runs, so a second press posts nothing.
    if (std::optional<SaveReply> reply = _progress.begin())
        _bloc->add(SubmitNewUserEvent{record(), std::move(*reply)});
}

void AddUserDialogController::clearPasswords() {
    setPassword(QString());
}
