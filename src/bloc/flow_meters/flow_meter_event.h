#pragma once

#include <variant>

// The page was built before any data, or the error view's retry: answer from the cache or ask the service.
struct FlowMetersPageDataRequestEvent {};
// After the first loaded state, and the list pulled down: always ask the service.
struct FlowMetersPageDataRefreshEvent {};

using FlowMeterEvent = std::variant<FlowMetersPageDataRequestEvent, FlowMetersPageDataRefreshEvent>;
