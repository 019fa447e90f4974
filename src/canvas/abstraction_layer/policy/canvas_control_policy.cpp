#include "canvas/abstraction_layer/policy/canvas_control_policy.h"

#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"

void CanvasControlPolicy::onCanvasPointerSignal(const PointerScrollSignal& signal) {
    const auto& state = canvasReader().stateReader;
    auto& writer = canvasWriter().stateWriter;
    // Scrolling down (or sideways only) zooms out, scrolling up zooms in.
    const double speed = state.mouseScaleSpeed();
    const double factor = keepScaleInBounds(signal.scrollDelta.y() >= 0 ? speed : 1.0 / speed, state.scale());
    if (factor == 0.0)
        return;
    const double oldScale = state.scale();
    writer.updateScale(factor);
    const double newScale = state.scale();
    // Keeps the canvas point under the pointer where it was.
    const QPointF distance = signal.localPosition - state.position();
    writer.updatePosition(distance - distance * (newScale / oldScale));
    writer.updateCanvas();
}

double CanvasControlPolicy::keepScaleInBounds(double factor, double baseScale) const {
    const auto& state = canvasReader().stateReader;
    const double canvasScale = factor * baseScale;
    double result = factor;
    if (canvasScale <= state.minScale())
        result = state.minScale() / baseScale;
    if (canvasScale >= state.maxScale())
        result = state.maxScale() / baseScale;
    return result;
}

void CanvasControlPolicy::onCanvasScaleStart(const ScaleStartDetails& details) {
    const auto& state = canvasReader().stateReader;
    baseScale = state.scale();
    basePosition = state.position();
    previousFocalPoint = details.focalPoint;
}

void CanvasControlPolicy::onCanvasScaleUpdate(const ScaleUpdateDetails& details) {
    // Until the transform of the last update is drawn; the focal point is not taken, so the next update
    // still carries this one's movement.
    if (!canvasTransformPending)
        return;
    if (animationController)
        animationController->repeat();
    _updateCanvasModelWithLastValues();

    const double previousScale = transformScale;
    transformPosition += details.focalPoint - previousFocalPoint;
    transformScale = keepScaleInBounds(details.scale, baseScale);
    // Zooms about the fingers.
    const QPointF distance = details.localFocalPoint - transformPosition;
    transformPosition += distance - distance * (transformScale / previousScale);
    previousFocalPoint = details.focalPoint;

    if (animationController)
        animationController->reset();
}

void CanvasControlPolicy::onCanvasScaleEnd(const ScaleEndDetails&) {
    // A transform computed but not yet drawn is dropped: the gesture ends where it was last seen.
    if (canvasTransformPending)
        _updateCanvasModelWithLastValues();
    if (animationController)
        animationController->reset();
    transformPosition = {};
    transformScale = 1.0;
    canvasWriter().stateWriter.updateCanvas();
}

void CanvasControlPolicy::disposeAnimationController() {
    if (animationController)
        animationController->dispose();
    animationController = nullptr;
}

void CanvasControlPolicy::_updateCanvasModelWithLastValues() {
    auto& writer = canvasWriter().stateWriter;
    writer.setPosition(basePosition * transformScale + transformPosition);
    writer.setScale(transformScale * baseScale);
    canvasTransformPending = false;
}
