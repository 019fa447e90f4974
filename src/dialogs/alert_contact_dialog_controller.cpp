/*
 * Backs the alert-contact dialog in both modes: whether _copy exists decides the title, what
 * record builds and which event save posts. The field setters signal only on a real change. save
 * takes a reply from the progress and hands it to the bloc with the record.
 */
#include "dialogs/alert_contact_dialog_controller.h"

#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/models/account_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/user_model.h"

const QString AlertContactDialogController::addTitle = QStringLiteral("Add Alert Contact");
const QString AlertContactDialogController::editTitle = QStringLiteral("Edit Alert Contact");

AlertContactDialogController::AlertContactDialogController(QPointer<AlertContactsBloc> bloc, QObject* parent)
    : QObject(parent), _bloc(std::move(bloc)) {}

AlertContactDialogController::AlertContactDialogController(QPointer<AlertContactsBloc> bloc,
                                                           const AlertContactModel& contact, QObject* parent)
    : QObject(parent), _bloc(std::move(bloc)), _copy(std::make_unique<AlertContactModel>(contact)),
      _name(contact.name.value_or(QString())), _email(contact.email.value_or(QString())),
      _cell(contact.cell.value_or(QString())) {}

AlertContactDialogController::~AlertContactDialogController() = default;

QString AlertContactDialogController::title() const {
    return _copy ? editTitle : addTitle;
}

void AlertContactDialogController::setName(const QString& text) {
    _set(_name, text);
}

void AlertContactDialogController::setEmail(const QString& text) {
    _set(_email, text);
}

void AlertContactDialogController::setCell(const QString& text) {
    _set(_cell, text);
}

// Setting the same text emits nothing.
void AlertContactDialogController::_set(QString& value, const QString& next) {
    if (value == next)
        return;
    value = next;
    emit formChanged();
}

std::shared_ptr<AlertContactModel> AlertContactDialogController::record() const {
    auto contact = std::make_shared<AlertContactModel>();
    // Edit keeps the copy's ids and other fields and overwrites only the three texts. Add starts
    // from id 0 and takes the account and user ids from the current records; these are not set
    // here when none is loaded.
    if (_copy) {
        *contact = *_copy;
    } else {
        contact->id = 0;
        if (const std::shared_ptr<AccountModel> account = bvxdata::currentAccount)
            contact->accountId = account->id;
        if (const std::shared_ptr<UserModel> user = bvxdata::currentUser)
            contact->userId = user->id;
    }
    // The texts go as typed, so an empty field is sent as an empty string rather than as none.
    contact->name = _name;
    contact->email = _email;
    contact->cell = _cell;
    return contact;
}

void AlertContactDialogController::save() {
    // If the bloc is gone since the dialog opened, Save does nothing and no progress begins.
    if (!_bloc)
        return;
    std::optional<SaveReply> reply = _progress.begin();
    if (!reply)
        return;
    if (_copy)
        _bloc->add(SubmitEditedAlertContactEvent{record(), std::move(*reply)});
    else
        _bloc->add(SubmitNewAlertContactEvent{record(), std::move(*reply)});
}
