#pragma once

#include "core/errors/app_error.h"

#include <QtGlobal>
#include <variant>

// The flow meters page's states, compared by kind alone but for the loaded state. They carry no meters:
// the page rebuilds its tiles from bvxdata::bvxFlowMeters.
struct FlowMetersUnitializedState {};
struct FlowMetersLoadingState {};
// Each read that ended draws a new revision, so no rebuild is dropped as equal to the last.
struct FlowMetersPageLoadedState {
    quint64 revision = 0;
    bool operator==(const FlowMetersPageLoadedState& other) const = default;
};
struct FlowMetersPageRefreshingState {};
// A load or a reload failed: the error view, even after meters were shown.
struct FlowMetersLoadingErrorState {
    AppError error;
};

using FlowMeterState =
    std::variant<FlowMetersUnitializedState, FlowMetersLoadingState, FlowMetersPageLoadedState,
                 FlowMetersPageRefreshingState, FlowMetersLoadingErrorState>;
