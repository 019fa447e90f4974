#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"
#include "canvas/abstraction_layer/policy/gesture_details.h"

#include <QString>

// Gestures that start on a component; they are the component's alone.
class ComponentPolicy : public virtual BasePolicySet {
public:
    virtual void onComponentTap(const QString& /*componentId*/) {}
    virtual void onComponentScaleStart(const QString& /*componentId*/, const ScaleStartDetails&) {}
    virtual void onComponentScaleUpdate(const QString& /*componentId*/, const ScaleUpdateDetails&) {}
};
