/*
 * Adapts an alert editor's core to the view. The setters write into _core, clear the edited
 * field's message and signal valuesChanged. save asks the core for an outcome, then either shows
 * the refusal's messages per field or posts the outcome through the port with a save reply. The
 * port also opens the contact picker on the core's copy. When the holder's state change reports a
 * linked contact, the view rereads the rows.
 */
#include "dialogs/alert_edit_dialog_controller.h"

#include "core/bloc/bloc.h"
#include "data/models/alert_contact_model.h"
#include "dialogs/alert_editor_port.h"

AlertEditDialogController::AlertEditDialogController(std::shared_ptr<AlertEditorPort> port,
                                                     AlertEditorCore core, QObject* parent)
    : QObject(parent), _port(std::move(port)), _core(std::move(core)) {
    // Without a state holder, contacts linked by the picker are not redrawn here.
    if (BlocBase* holder = _port->stateHolder())
        connect(holder, &BlocBase::stateChanged, this, &AlertEditDialogController::_onStateChanged);
}

AlertEditDialogController::~AlertEditDialogController() = default;

// The order matches delayIndex: 0 is immediately, 1 is the time threshold.
QStringList AlertEditDialogController::delayLabels() {
    return {AlertDelayChoices::label(AlertDelayChoices::Choice::immediately),
            AlertDelayChoices::label(AlertDelayChoices::Choice::timeThreshold)};
}

QStringList AlertEditDialogController::contactNames() const {
    QStringList names;
    // A contact without a name shows as an empty row.
    for (const std::shared_ptr<AlertContactModel>& contact : _core.contactRows())
        names.append(contact->name.value_or(QString()));
    return names;
}

QString AlertEditDialogController::_error(AlertEditorField field) const {
    const auto found = _errors.find(field);
    return found == _errors.end() ? QString() : found->second;
}

// Any change drops that field's message, so a refusal's text disappears once the user edits the
// field. Equal text keeps the message.
void AlertEditDialogController::_setText(QString& field, const QString& text, AlertEditorField messageOf) {
    if (field == text)
        return;
    field = text;
    _errors.erase(messageOf);
    emit valuesChanged();
}

void AlertEditDialogController::setName(const QString& text) {
    _setText(_core.name, text, AlertEditorField::name);
}

void AlertEditDialogController::setBitmask(const QString& text) {
    _setText(_core.bitmask, text, AlertEditorField::bitmask);
}

void AlertEditDialogController::setMinutes(const QString& text) {
    _setText(_core.minutes, text, AlertEditorField::minutes);
}

void AlertEditDialogController::setThreshold(const QString& text) {
    _setText(_core.trigger.thresholdText, text, AlertEditorField::threshold);
}

void AlertEditDialogController::setHysteresis(const QString& text) {
    _setText(_core.trigger.hysteresisText, text, AlertEditorField::hysteresis);
}

void AlertEditDialogController::setMessage(const QString& text) {
    _change(_core.message, text);
}

void AlertEditDialogController::setEnabled(bool on) {
    // Enabled is kept as 1 or 0.
    _change(_core.enabled, qint64(on ? 1 : 0));
}

void AlertEditDialogController::setTextFlag(bool on) {
    _change(_core.trigger.text, on);
}

void AlertEditDialogController::setEmailFlag(bool on) {
    _change(_core.trigger.email, on);
}

bool AlertEditDialogController::thresholdKind() const {
    return _core.trigger.kind == AlertTriggerKind::threshold;
}

void AlertEditDialogController::setThresholdKind(bool on) {
    _change(_core.trigger.kind, on ? AlertTriggerKind::threshold : AlertTriggerKind::inactivity);
}

bool AlertEditDialogController::greaterThan() const {
    return _core.trigger.comparison == AlertComparison::greaterThan;
}

void AlertEditDialogController::setGreaterThan(bool on) {
    _change(_core.trigger.comparison, on ? AlertComparison::greaterThan : AlertComparison::lessThan);
}

void AlertEditDialogController::setRepeatIndex(int index) {
    // An index outside the repeat labels is ignored.
    if (index >= 0 && index < _core.repeatLabels().size())
        _change(_core.repeatIndex, index);
}

int AlertEditDialogController::delayIndex() const {
    // Any choice other than immediately reads as 1.
    return _core.delay == AlertDelayChoices::Choice::immediately ? 0 : 1;
}

void AlertEditDialogController::setDelayIndex(int index) {
    if (index == 0 || index == 1)
        _change(_core.delay, index == 0 ? AlertDelayChoices::Choice::immediately
                                        : AlertDelayChoices::Choice::timeThreshold);
}

void AlertEditDialogController::removeContact(int row) {
    // Only a removal the core accepted triggers a redraw.
    if (_core.removeContact(row))
        emit valuesChanged();
}

void AlertEditDialogController::addContact() {
    _port->openPicker(_core.copy());
}

bool AlertEditDialogController::save() {
    // The copy stays as it was sent until its save has ended.
    if (_progress.busy())
        return false;
    // A refusal replaces all messages, so a field fixed since the last try loses its old text.
    AlertEditorCore::SaveOutcome outcome = _core.save();
    if (const auto* refusal = std::get_if<AlertEditorCore::Refusal>(&outcome)) {
        _errors.clear();
        for (const auto& [field, text] : refusal->messages)
            _errors[field] = text;
        emit valuesChanged();
        return false;
    }
    // A valid outcome clears leftover messages before posting, even if posting then fails.
    if (!_errors.empty()) {
        _errors.clear();
        emit valuesChanged();
    }
    // This is checked before begin, so a port that cannot post leaves no save running.
    if (!_port->canPost())
        return false;
    std::optional<SaveReply> reply = _progress.begin();
    if (!reply)
        return false;
    _port->postSave(std::move(outcome), std::move(*reply));
    return true;
}

void AlertEditDialogController::_onStateChanged() {
    // Only the holder's own notice that the picker linked a contact to the copy.
    if (!_port->inContactAddedState())
        return;
    emit valuesChanged();
    // After the view rereads, the holder is told the contacts were refreshed.
    _port->postContactsRefreshed();
}
