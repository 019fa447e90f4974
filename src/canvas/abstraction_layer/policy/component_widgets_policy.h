#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"
#include "canvas/abstraction_layer/policy/canvas_view.h"

#include <memory>

class ComponentData;
class QObject;

// One extra view under and one over each component, in screen pixels of the layer stack, rebuilt when the
// component notifies. The empty view by default.
class ComponentWidgetsPolicy : public virtual BasePolicySet {
public:
    virtual CanvasView showCustomWidgetWithComponentDataUnder(QObject* /*canvasView*/,
                                                              const std::shared_ptr<ComponentData>&) {
        return {};
    }
    virtual CanvasView showCustomWidgetWithComponentDataOver(QObject* /*canvasView*/,
                                                             const std::shared_ptr<ComponentData>&) {
        return {};
    }
};
