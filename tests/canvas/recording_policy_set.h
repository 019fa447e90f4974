#pragma once

#include "canvas/abstraction_layer/policy/canvas_animation_controller.h"
#include "canvas/abstraction_layer/policy/canvas_control_policy.h"
#include "canvas/abstraction_layer/policy/policy_set.h"

#include <QStringList>

// A policy set of the tests' own: the standard pan and zoom, and a record of what else the canvas asked.
class RecordingPolicySet : public PolicySet, public CanvasControlPolicy {
public:
    QStringList calls;

    void initializeDiagramEditor() override { calls.append(QStringLiteral("initializeDiagramEditor")); }
    void onCanvasTap() override { calls.append(QStringLiteral("canvasTap")); }
    void onCanvasLongPress() override { calls.append(QStringLiteral("canvasLongPress")); }
    void onComponentTap(const QString& id) override { calls.append(QStringLiteral("componentTap ") + id); }
};

// Stands in for the canvas view's frame hook: a frame is drawn when the test says so.
class ManualFrames : public CanvasAnimationController {
public:
    explicit ManualFrames(CanvasControlPolicy& policy) : _policy(policy) {}

    int repeats = 0;
    int resets = 0;
    bool disposed = false;

    void repeat() override { ++repeats; }
    void reset() override { ++resets; }
    void dispose() override { disposed = true; }
    // The transform as it is now is on the screen.
    void drawFrame() { _policy.canvasTransformPending = true; }

private:
    CanvasControlPolicy& _policy;
};
