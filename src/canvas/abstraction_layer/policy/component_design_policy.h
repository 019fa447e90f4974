#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"
#include "canvas/abstraction_layer/policy/canvas_view.h"

#include <memory>

class ComponentData;

// What a component shows: its body, laid out at the component's size.
class ComponentDesignPolicy : public virtual BasePolicySet {
public:
    virtual CanvasView showComponentBody(const std::shared_ptr<ComponentData>& /*component*/) { return {}; }
};
