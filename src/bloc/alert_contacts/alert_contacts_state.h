#pragma once

#include "core/errors/app_error.h"

#include <QString>
#include <QtGlobal>
#include <variant>

// The alert contacts page's states. They carry no contacts: the page rebuilds its tiles from
// bvxdata::bvxAlertContacts. They compare by kind alone, but for the failure report.
struct AlertContactsUnitializedState {};
struct AlertContactsLoadingState {};
struct AlertContactsPageLoadedState {};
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
struct AlertContactsAddButtonPressed {};
struct AlertContactsEditButtonPressed {};

using AlertContactsState = std::variant<AlertContactsUnitializedState, AlertContactsLoadingState,
                                        AlertContactsPageLoadedState, AlertContactsPageRefreshingState,
                                        AlertContactsLoadingErrorState, AlertContactsOperationFailedState,
                                        AlertContactsAddButtonPressed, AlertContactsEditButtonPressed>;
