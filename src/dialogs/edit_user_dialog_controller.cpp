/*
 * Edits a user through the UserDialogForm fields plus ticked roles and two flags, and posts a
 * freshly built record to the users bloc on save. The repository is asked whether roles may
 * change, once at construction and again on each bloc state change. Each request carries a new
 * _question number, so only the answer to the latest request is applied. Role ticks and the
 * password-reset flag are ignored while _canEditRoles is false.
 */
#include "dialogs/edit_user_dialog_controller.h"

#include "bloc/users/users_bloc.h"
#include "bvxdata/signed_in_user.h"
#include "core/async/run_detached.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"
#include "data/repository/i_user_repository.h"
#include "dialogs/change_password_dialog.h"

// The permission key the repository is asked about.
const QString EditUserDialogController::permissionKey = QStringLiteral("addUser");

// A null user is replaced by an empty one. The role list starts from the user's role ids, or none,
// and is parented to this controller.
EditUserDialogController::EditUserDialogController(std::shared_ptr<UserModel> user, QPointer<UsersBloc> bloc,
                                                   std::shared_ptr<IUserRepository> users, QObject* parent)
    : UserDialogForm(parent), _user(user ? std::move(user) : std::make_shared<UserModel>()),
      _bloc(std::move(bloc)), _users(std::move(users)), _roles(_user->roles.value_or(QList<qint64>()), this),
      _self(isSignedInUser(*_user)), _forcePasswordReset(_user->forcePasswordReset.value_or(false)),
      _twoFactorEnabled(_user->twoFactorEnabled.value_or(false)) {
    setFirstName(_user->first.value_or(QString()));
    setLastName(_user->last.value_or(QString()));
    setUserName(_user->userName);
    setEmail(_user->email);
    setMobilePhone(_user->mobilePhone.value_or(QString()));
    if (_bloc)
        connect(_bloc, &BlocBase::stateChanged, this, &EditUserDialogController::_onBlocStateChanged);
    // The number is incremented before the call, so this request becomes the latest. The QPointer
    // lets the answer notice that the dialog is gone.
    runDetached(_askPermission(this, _users, ++_question), QStringLiteral("EditUserDialog"));
}

void EditUserDialogController::setForcePasswordReset(bool on) {
    // The password-reset flag needs role permission; the two-factor flag below does not.
    if (!_canEditRoles || _forcePasswordReset == on)
        return;
    _forcePasswordReset = on;
    emit flagsChanged();
}

void EditUserDialogController::setTwoFactorEnabled(bool on) {
    if (_twoFactorEnabled == on)
        return;
    _twoFactorEnabled = on;
    emit flagsChanged();
}

void EditUserDialogController::setRoleTicked(int row, bool ticked) {
    if (_canEditRoles)
        _roles.setTicked(row, ticked);
}

std::shared_ptr<UserModel> EditUserDialogController::record() const {
    // The record is built fresh, not copied. Only id, accountId and middle are carried over from
    // the cached user, then the form fields, ticked roles and both flags are added; other fields
    // of the cached user are not sent.
    auto edited = std::make_shared<UserModel>();
    edited->id = _user->id;
    edited->accountId = _user->accountId;
    edited->middle = _user->middle;
    applyTo(*edited);
    edited->roles = _roles.tickedIds();
    edited->forcePasswordReset = _forcePasswordReset;
    edited->twoFactorEnabled = _twoFactorEnabled;
    return edited;
}

void EditUserDialogController::save() {
    // The required fields are checked before the bloc, so a missing field shows its error even
    // with no bloc.
    if (!hasRequiredFields()) {
        showError(requiredFieldsText);
        return;
    }
    if (!_bloc)
        return;
    if (std::optional<SaveReply> reply = _progress.begin())
        _bloc->add(SubmitEditedUserEvent{record(), std::move(*reply)});
}

void EditUserDialogController::changePassword() {
    // Opens the change-password dialog for the cached user, not for the edited record.
    runDetached(showChangePasswordDialog(_bloc, _user), QStringLiteral("EditUserDialog"));
}

void EditUserDialogController::_onBlocStateChanged() {
    // On each state change the role list is rebuilt and the permission is asked again.
    _roles.rebuild();
    runDetached(_askPermission(this, _users, ++_question), QStringLiteral("EditUserDialog"));
}

QCoro::Task<> EditUserDialogController::_askPermission(QPointer<EditUserDialogController> dialog,
                                                       std::shared_ptr<IUserRepository> users, int question) {
    if (!users)
        co_return;
    QCoro::Task<std::shared_ptr<BrenvoxRoleModel>> check = users->userHasRolePermission(permissionKey);
    const std::shared_ptr<BrenvoxRoleModel> role = co_await std::move(check);
    // For example, the constructor asks request 1 and a state change asks request 2. If request 1
    // answers last, 1 differs from 2 and that answer is dropped.
    if (!dialog || question != dialog->_question)
        co_return;
    const bool permitted = role != nullptr;
    // The signal is emitted only when the permission actually changes.
    if (dialog->_canEditRoles == permitted)
        co_return;
    dialog->_canEditRoles = permitted;
    emit dialog->canEditRolesChanged();
}
