#pragma once

#include "data/models/hmi_widget_value_model.h"

#include <variant>
#include <vector>

// States compare by class alone: an update is always followed by WidgetNormalState, so the next update
// is a new state again.
struct WidgetUnitializedState {};
struct WidgetNormalState {};
struct WidgetEditState {};
struct WidgetUpdatedState {
    std::vector<HmiWidgetValueModel> values;
};
struct WidgetUpdateCommandStatusState {};

using WidgetBlocState = std::variant<WidgetUnitializedState, WidgetNormalState, WidgetEditState,
                                     WidgetUpdatedState, WidgetUpdateCommandStatusState>;
