#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct AlertContactModel;
struct AlertDefinitionWithMetadataModel;

// The contact pickers' choice: the cached contacts not yet linked to the editor's copy, as the editor
// holds it, and the link a pick appends to it.
class AlertContactCandidates {
public:
    AlertContactCandidates() = delete;

    // bvxAlertContacts in its order, less every contact a link of the copy names; a list of its own.
    static std::vector<std::shared_ptr<AlertContactModel>> of(const AlertDefinitionWithMetadataModel& copy);
    // A row's text: the name, else the e-mail address, else the cell number, else "null".
    static QString rowText(const AlertContactModel& contact);
    // Appends a link with id 0 to the contact.
    static void link(AlertDefinitionWithMetadataModel& copy, const AlertContactModel& contact);
};
