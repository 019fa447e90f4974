/*
 * Turns each alternative of the UsersState variant into a short phrase, so tests can compare a
 * sequence of states as plain text. Only the two error alternatives carry their message after a
 * prefix.
 */
#include "support/users_state_text.h"

#include <type_traits>

QString usersStateText(const UsersState& state) {
    return std::visit(
        [](const auto& alternative) -> QString {
            using State = std::decay_t<decltype(alternative)>;
            // The chain is resolved at compile time for each alternative. Any type not named in it
            // falls to the final else and reads as "edit pressed".
            if constexpr (std::is_same_v<State, UsersUnitializedState>)
                return QStringLiteral("uninitialized");
            else if constexpr (std::is_same_v<State, UsersLoadingState>)
                return QStringLiteral("loading");
            else if constexpr (std::is_same_v<State, UsersLoadingErrorState>)
                return QStringLiteral("load error: ") + alternative.message;
            else if constexpr (std::is_same_v<State, UsersPageLoadedState>)
                return QStringLiteral("loaded");
            else if constexpr (std::is_same_v<State, UsersPageRefreshingState>)
                return QStringLiteral("refreshing");
            else if constexpr (std::is_same_v<State, UsersOperationErrorState>)
                return QStringLiteral("operation error: ") + alternative.message;
            else if constexpr (std::is_same_v<State, UsersPasswordChangeSuccessState>)
                return QStringLiteral("password changed");
            else if constexpr (std::is_same_v<State, UsersAddButtonPressed>)
                return QStringLiteral("add pressed");
            else
                return QStringLiteral("edit pressed");
        },
        state);
}
