#pragma once

#include "core/bloc/save_reply.h"
#include "data/models/alert_contact_model.h"

#include <memory>
#include <variant>

// The alert contacts page's events. No field takes part in equality.

// The page was built before any data: answer from the caches or ask the service.
struct AlertContactsPageDataRequestEvent {};
// The list was pulled down: always ask the service.
struct AlertContactsPageDataRefreshEvent {};
struct AlertContactsAddButtonPress {};
// Posted by a tile after it stored its contact in bvxdata::selectedAlertContact.
struct AlertContactsEditButtonPress {};
struct AlertContactAddComplete {};
struct AlertContactEditComplete {};

// The add dialog's Save: the record appended to bvxAlertContacts once created. The reply tells the
// dialog, which waits for it, how the save ended.
struct SubmitNewAlertContactEvent {
    std::shared_ptr<AlertContactModel> contact;
    SaveReply reply;
};

// The edit dialog's Save: its copy, which replaces the cached record once saved.
struct SubmitEditedAlertContactEvent {
    std::shared_ptr<AlertContactModel> contact;
    SaveReply reply;
};

using AlertContactsEvent =
    std::variant<AlertContactsPageDataRequestEvent, AlertContactsPageDataRefreshEvent,
                 SubmitEditedAlertContactEvent, SubmitNewAlertContactEvent, AlertContactsAddButtonPress,
                 AlertContactAddComplete, AlertContactsEditButtonPress, AlertContactEditComplete>;
