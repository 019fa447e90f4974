#pragma once

#include <QString>
#include <variant>

// The list itself is not held here: it is bvxdata::bvxUsers.
struct UsersUnitializedState {};
struct UsersLoadingState {};
// Equal to any other load failure: the view shows only the first.
struct UsersLoadingErrorState {
    QString message;
};
struct UsersPageLoadedState {};
struct UsersPageRefreshingState {};

// The message counts: a different failure right after the first is still shown.
struct UsersOperationErrorState {
    QString message;

    bool operator==(const UsersOperationErrorState& other) const = default;
};

struct UsersPasswordChangeSuccessState {};
struct UsersAddButtonPressed {};
struct UsersEditButtonPressed {};

using UsersState =
    std::variant<UsersUnitializedState, UsersLoadingState, UsersLoadingErrorState, UsersPageLoadedState,
                 UsersPageRefreshingState, UsersOperationErrorState, UsersPasswordChangeSuccessState,
                 UsersAddButtonPressed, UsersEditButtonPressed>;
