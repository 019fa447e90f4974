#pragma once

#include "core/errors/app_error.h"

#include <variant>

// The flow meters page's states, compared by kind alone. They carry no meters: the page rebuilds its
// tiles from bvxdata::bvxFlowMeters.
struct FlowMetersUnitializedState {};
struct FlowMetersLoadingState {};
struct FlowMetersPageLoadedState {};
struct FlowMetersPageRefreshingState {};
// A load or a reload failed: the error view, even after meters were shown.
struct FlowMetersLoadingErrorState {
    AppError error;
};

using FlowMeterState =
    std::variant<FlowMetersUnitializedState, FlowMetersLoadingState, FlowMetersPageLoadedState,
                 FlowMetersPageRefreshingState, FlowMetersLoadingErrorState>;
