/*
 * Holds the change-password dialog's three password texts and their hide flags, checks them in a
 * fixed order, and posts the change to the users bloc. Every setter goes through _set, which emits
 * passwordsChanged only when the text really changes. submit runs refusal first, then the id
 * check, and posts only when _progress.begin() yields a reply. Whether a current password is
 * required depends on _self, which is decided once in the constructor from the user it was given.
 */
#include "dialogs/change_password_dialog_controller.h"

#include "bloc/users/users_bloc.h"
#include "bvxdata/signed_in_user.h"
#include "data/models/user_model.h"
#include "dialogs/user_dialog_form.h"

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
const QString ChangePasswordDialogController::noIdText =
    QStringLiteral("This user cannot be changed: it has no id.");

// Walks the UTF-16 units and skips the low half of each valid pair. For example, "abcdef😀" is
// eight units but counts as seven, while "abcdefg😀" is nine units and counts as eight.
qsizetype ChangePasswordDialogController::characterCount(QStringView text) {
    // A pair of surrogates is one character; a lone one counts as one too.
    qsizetype count = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        // The index + 1 bound means a high surrogate at the very end is counted alone instead of
        // reading past the text.
        if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
            ++index;
        ++count;
    }
    return count;
}

// A null user is replaced by an empty UserModel, so _user is never null. _self is declared after
// _user, so it is computed from the replaced record.
ChangePasswordDialogController::ChangePasswordDialogController(std::shared_ptr<UserModel> user,
                                                               QPointer<UsersBloc> bloc,
                                                               QString adminPlaceholder, QObject* parent)
    : QObject(parent), _user(user ? std::move(user) : std::make_shared<UserModel>()), _bloc(std::move(bloc)),
      _adminPlaceholder(std::move(adminPlaceholder)), _self(isSignedInUser(*_user)) {}

QString ChangePasswordDialogController::title() const {
    return QStringLiteral("Change Password for ") + _user->first.value_or(QStringLiteral("User"));
}

void ChangePasswordDialogController::_set(QString& value, const QString& next) {
    // Writing back the same text emits nothing, so a binding that echoes the value does not loop.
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
    // Any field other than Current or New toggles the confirm flag.
    bool& hidden = field == Field::Current ? _currentHidden
                   : field == Field::New   ? _newHidden
                                           : _confirmHidden;
    hidden = !hidden;
    emit hiddenChanged();
}

std::optional<QString> ChangePasswordDialogController::refusal() const {
    // Only the signed-in user must give the current password. The checks run in this order, so an
    // empty new password reports newMissingText before any length or match check.
    if (_self && _current.isEmpty())
        return currentMissingText;
    if (_new.isEmpty())
        return newMissingText;
    // The length is counted in characters, not UTF-16 units, so a seven-letter password plus one
    // emoji passes the minimum of 8.
    if (characterCount(_new) < minimumLength)
        return tooShortText;
    // The texts are compared exactly, with no trimming.
    if (_confirm != _new)
        return mismatchText;
    return std::nullopt;
}

SubmitPasswordChangeEvent ChangePasswordDialogController::passwordChange() const {
    // A missing id becomes 0. For another user, the administrator placeholder stands in for the
    // current password.
    return SubmitPasswordChangeEvent{_user->id.value_or(0), _self ? _current : _adminPlaceholder, _new};
}

void ChangePasswordDialogController::submit() {
    if (const std::optional<QString> failure = refusal()) {
        UserDialogForm::showError(*failure);
        return;
    }
    // This runs after refusal, so field errors are shown before the missing-id error.
    if (!_user->id) {
        // Nothing to address: a user the service has not numbered yet.
        qCWarning(logChangePassword).noquote() << QStringLiteral("ChangePasswordDialog: the user has no id");
        UserDialogForm::showError(noIdText);
        return;
    }
    // With the bloc gone, submit does nothing and shows nothing.
    if (!_bloc)
        return;
    if (std::optional<SaveReply> reply = _progress.begin()) {
        SubmitPasswordChangeEvent change = passwordChange();
        // The reply from the progress is attached only after the event is built, so passwordChange
        // itself never carries one.
        change.reply = std::move(*reply);
        _bloc->add(std::move(change));
    }
}

// Each setter emits at most once, and only for a field that was not already empty.
void ChangePasswordDialogController::clearPasswords() {
    setCurrentPassword(QString());
    setNewPassword(QString());
    setConfirmPassword(QString());
}
