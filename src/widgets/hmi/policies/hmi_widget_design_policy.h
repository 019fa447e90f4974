#pragma once

#include "canvas/abstraction_layer/policy/component_design_policy.h"
#include "widgets/hmi/policies/hmi_common_policy.h"

// What a component shows: its widget (the frame with the kind's body, whose HmiWidget becomes the model's
// wrapper), or the kind's toolbox tile while the model is a toolbox tile or is being dragged.
class HmiWidgetDesignPolicy : public virtual ComponentDesignPolicy, public virtual HmiCommonPolicy {
public:
    CanvasView showComponentBody(const std::shared_ptr<ComponentData>& component) override;
};
