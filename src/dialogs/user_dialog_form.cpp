/*
 * Holds the shared text fields of the user dialogs exactly as typed. Every setter goes through
 * _set, which emits the single formChanged signal only on a real change. The texts are trimmed
 * only when checked by hasRequiredFields or copied into a UserModel by applyTo.
 */
#include "dialogs/user_dialog_form.h"

#include "core/ui/toast_service.h"
#include "data/models/user_model.h"

const QString UserDialogForm::requiredFieldsText = QStringLiteral("Please fill in all required fields");

bool UserDialogForm::hasRequiredFields() const {
    // The mobile phone is not required. A field holding only spaces counts as empty here.
    for (const QString* text : {&_firstName, &_lastName, &_userName, &_email}) {
        if (text->trimmed().isEmpty())
            return false;
    }
    return true;
}

void UserDialogForm::applyTo(UserModel& user) const {
    user.first = _firstName.trimmed();
    user.last = _lastName.trimmed();
    user.userName = _userName.trimmed();
    user.email = _email.trimmed();
    user.mobilePhone = _mobilePhone.trimmed();
}

void UserDialogForm::showError(const QString& text) {
    ToastService::instance().showFailureBar(text);
}

void UserDialogForm::_set(QString& value, const QString& next) {
    // Writing the same text again emits no formChanged.
    if (value == next)
        return;
    value = next;
    emit formChanged();
}
