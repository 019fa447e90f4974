#pragma once

#include "core/errors/app_error.h"
#include "data/models/hmi_model.h"

#include <memory>
#include <variant>
#include <vector>

// States compare by class alone, but for those with operator==: a second state of the same class in a row
// is not emitted.
struct HmiUnitializedState {};
struct HmiLoadingState {};
struct AccountLoadedState {};
struct RolesLoadedState {};
struct LocationsLoadedState {};
// Also the end state of a load that found no HMI.
struct DevicesLoadedState {};
// Compares by its list: a list that gained or lost an HMI is drawn, the same HMIs again are not.
struct HmiListLoadedState {
    std::vector<std::shared_ptr<HmiModel>> hmiList;

    bool operator==(const HmiListLoadedState&) const = default;
};
struct HmiLoadingErrorState {
    AppError error;
};
struct HmiCreateHmiState {};

using HmiState = std::variant<HmiUnitializedState, HmiLoadingState, AccountLoadedState, RolesLoadedState,
                              LocationsLoadedState, DevicesLoadedState, HmiListLoadedState,
                              HmiLoadingErrorState, HmiCreateHmiState>;
