/*
 * Hooks the canvas views call for gestures on the empty canvas, each doing nothing by default, so
 * a policy overrides only the gestures it handles.
 */
#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"
#include "canvas/abstraction_layer/policy/gesture_details.h"

// Gestures on the empty canvas.
class CanvasPolicy : public virtual BasePolicySet {
public:
    virtual void onCanvasTap() {}
    virtual void onCanvasLongPress() {}
    virtual void onCanvasScaleStart(const ScaleStartDetails&) {}
    virtual void onCanvasScaleUpdate(const ScaleUpdateDetails&) {}
    virtual void onCanvasScaleEnd(const ScaleEndDetails&) {}
    virtual void onCanvasPointerSignal(const PointerScrollSignal&) {}
};
