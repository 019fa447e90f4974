#pragma once

#include "canvas/abstraction_layer/policy/canvas_animation_controller.h"
#include "canvas/abstraction_layer/policy/canvas_policy.h"

#include <QPointF>

// Pan, pinch and wheel zoom of the empty canvas. During a pan or pinch only the transform of the layer
// stack changes, at most once a frame; the canvas state takes it without notifying, and notifies once at
// the end, when the transform becomes the identity again.
class CanvasControlPolicy : public virtual CanvasPolicy {
public:
    // The canvas view's per-frame hook, present while the view lives.
    CanvasAnimationController* animationController = nullptr;
    double baseScale = 1.0;
    QPointF basePosition;
    QPointF previousFocalPoint;
    // The transform the layer stack is drawn under: first scaled, then moved.
    QPointF transformPosition;
    double transformScale = 1.0;
    // The transform last computed has been drawn, so the next update may compute another.
    bool canvasTransformPending = false;

    void onCanvasPointerSignal(const PointerScrollSignal& signal) override;
    // The factor, limited so that factor x base scale stays within the canvas's scale bounds.
    double keepScaleInBounds(double factor, double baseScale) const;
    void onCanvasScaleEnd(const ScaleEndDetails& details) override;
    void onCanvasScaleUpdate(const ScaleUpdateDetails& details) override;
    void onCanvasScaleStart(const ScaleStartDetails& details) override;
    void disposeAnimationController();

private:
    void _updateCanvasModelWithLastValues();
};
