/*
 * Backs the contact picker. The constructor takes the candidate list once from the editor's copy.
 * The view reads the row texts and sets an index, and select links the chosen contact to the copy
 * and notifies the port.
 */
#include "dialogs/add_contact_to_alert_dialog_controller.h"

#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "dialogs/alert_contact_candidates.h"
#include "dialogs/alert_editor_port.h"

// The candidates are fixed here, so a contact cached or linked later does not change the rows.
AddContactToAlertDialogController::AddContactToAlertDialogController(
    std::shared_ptr<AlertEditorPort> port, std::shared_ptr<AlertDefinitionWithMetadataModel> copy,
    QObject* parent)
    : QObject(parent), _port(std::move(port)), _copy(std::move(copy)),
      _candidates(AlertContactCandidates::of(*_copy)) {}

AddContactToAlertDialogController::~AddContactToAlertDialogController() = default;

QString AddContactToAlertDialogController::title() {
    return QStringLiteral("Select a Alert Contact");
}

QStringList AddContactToAlertDialogController::candidates() const {
    QStringList rows;
    for (const std::shared_ptr<AlertContactModel>& contact : _candidates)
        rows.append(AlertContactCandidates::rowText(*contact));
    return rows;
}

void AddContactToAlertDialogController::setSelectedIndex(int index) {
    // An index of -1 clears the selection. Anything outside -1..size-1, or equal to the current
    // index, is ignored without a signal.
    if (index < -1 || index >= int(_candidates.size()) || index == _selectedIndex)
        return;
    _selectedIndex = index;
    emit valuesChanged();
}

void AddContactToAlertDialogController::select() {
    if (_selectedIndex < 0)
        return;
    AlertContactCandidates::link(*_copy, *_candidates[size_t(_selectedIndex)]);
    _port->postContactAdded();
}
