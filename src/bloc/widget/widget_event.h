#pragma once

#include "data/models/hmi_command_status.h"
#include "data/models/hmi_widget_value_model.h"

#include <variant>
#include <vector>

// The widget's own live values, in arrival order.
struct WidgetUpdateEvent {
    std::vector<HmiWidgetValueModel> values;
};
struct WidgetNormalEvent {};
// The widget was selected in the editor.
struct WidgetEditEvent {};
// The model's command statuses changed; the statuses travel along but the handler does not read them.
struct WidgetUpdateCommandStatus {
    std::vector<HmiCommandStatus> statuses;
};

using WidgetEvent =
    std::variant<WidgetUpdateEvent, WidgetNormalEvent, WidgetEditEvent, WidgetUpdateCommandStatus>;
