#pragma once

#include "canvas/abstraction_layer/policy/canvas_policy.h"
#include "canvas/abstraction_layer/policy/init_policy.h"
#include "widgets/hmi/policies/hmi_common_policy.h"

// The HMI canvas: dark, a tap on it deselects, a long press returns to the unpanned, unzoomed view.
class HmiCanvasPolicy : public virtual InitPolicy,
                        public virtual CanvasPolicy,
                        public virtual HmiCommonPolicy {
public:
    static constexpr QRgb canvasColor = 0xFF303030;

    void initializeDiagramEditor() override;
    void onCanvasTap() override;
    void onCanvasLongPress() override;
};
