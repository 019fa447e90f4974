#pragma once

#include <QString>
#include <variant>

// States compare by kind alone: a second failed save in a row with another message is not a new state.
struct TrendUnitializedState {};
struct TrendGraphsLoadedState {};
struct TrendEmptyState {};
struct TrendLoadGraphDataState {};
struct TrendGraphDataLoadingState {};
struct TrendGraphDataLoadedState {};
struct TrendSavedGraphState {};
struct TrendFailedSavedGraphState {
    QString errorMessage; // the request's message; empty when no graph was selected
};

using TrendState = std::variant<TrendUnitializedState, TrendGraphsLoadedState, TrendEmptyState,
                                TrendLoadGraphDataState, TrendGraphDataLoadingState,
                                TrendGraphDataLoadedState, TrendSavedGraphState, TrendFailedSavedGraphState>;
