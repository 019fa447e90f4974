#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"
#include "canvas/abstraction_layer/policy/canvas_view.h"

#include <QList>

class QObject;

// Extra views under and over everything on the canvas, given the canvas item.
class CanvasWidgetsPolicy : public virtual BasePolicySet {
public:
    virtual QList<CanvasView> showCustomWidgetsOnCanvasBackground(QObject* /*canvasView*/) { return {}; }
    virtual QList<CanvasView> showCustomWidgetsOnCanvasForeground(QObject* /*canvasView*/) { return {}; }
};
