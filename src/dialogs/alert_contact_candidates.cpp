/*
 * Chooses the contacts a picker offers and appends the picked link. of filters the global contact
 * cache against the copy's links, rowText labels each row, and link appends to the copy.
 */
#include "dialogs/alert_contact_candidates.h"

#include "bvxdata/bvxdata.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_with_metadata_model.h"

#include <algorithm>

std::vector<std::shared_ptr<AlertContactModel>>
AlertContactCandidates::of(const AlertDefinitionWithMetadataModel& copy) {
    const bvxdata::SharedList<AlertContactModel> contacts = bvxdata::bvxAlertContacts;
    std::vector<std::shared_ptr<AlertContactModel>> candidates;
    // A null contact is skipped, and a null link never matches. For example, cached ids 1, 2, 3
    // with a link to 2 give 1 and 3.
    for (const std::shared_ptr<AlertContactModel>& contact : *contacts) {
        if (!contact)
            continue;
        const bool linked =
            std::any_of(copy.alertContacts.begin(), copy.alertContacts.end(),
                        [&](const auto& link) { return link && link->contactId == contact->id; });
        if (!linked)
            candidates.push_back(contact);
    }
    return candidates;
}

QString AlertContactCandidates::rowText(const AlertContactModel& contact) {
    // An empty text counts as missing, so a contact with an empty name and an e-mail address shows
    // the e-mail address.
    for (const std::optional<QString>& text : {contact.name, contact.email, contact.cell}) {
        if (text && !text->isEmpty())
            return *text;
    }
    return QStringLiteral("null");
}

void AlertContactCandidates::link(AlertDefinitionWithMetadataModel& copy, const AlertContactModel& contact) {
    copy.alertContacts.push_back(AlertContactLinkModel::madeOnClient(contact.id));
}
