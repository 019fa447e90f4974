#pragma once

#include "core/errors/app_error.h"

#include <QString>
#include <QtGlobal>
#include <variant>

// The alert contacts page's states. They carry no contacts: the page rebuilds its tiles from
// bvxdata::bvxAlertContacts. They compare by kind alone, but for the loaded state and the failure report.
struct AlertContactsUnitializedState {};
struct AlertContactsLoadingState {};
// Rebuild the tiles from the cache. Handlers interleave, so each change that ended draws a new revision:
// equality drops only a return to the list that brings nothing new.
struct AlertContactsPageLoadedState {
    quint64 revision = 0;
    bool operator==(const AlertContactsPageLoadedState& other) const = default;
};
// A reload or a save is running.
struct AlertContactsPageRefreshingState {};
// The first load failed; the page shows the error instead of a list that looks like an account
// without contacts.
struct AlertContactsLoadingErrorState {
    AppError error;
};
// A reload that failed while the list is shown (a failed save is shown by its dialog). The running number
// makes every failure a new state, so a second one with the same text still reaches the listener.
struct AlertContactsOperationFailedState {
    QString message;
    quint64 sequence = 0;

    bool operator==(const AlertContactsOperationFailedState& other) const = default;
};
// busy: a reload or a save still runs, so the refresh overlay stays.
struct AlertContactsAddButtonPressed {
    bool busy = false;
};
struct AlertContactsEditButtonPressed {
    bool busy = false;
};

using AlertContactsState = std::variant<AlertContactsUnitializedState, AlertContactsLoadingState,
                                        AlertContactsPageLoadedState, AlertContactsPageRefreshingState,
                                        AlertContactsLoadingErrorState, AlertContactsOperationFailedState,
                                        AlertContactsAddButtonPressed, AlertContactsEditButtonPressed>;
