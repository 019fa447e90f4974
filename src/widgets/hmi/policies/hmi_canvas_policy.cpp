/*
 * Applies the HMI canvas behaviour: its colour at init, deselection on tap, and a view reset on
 * long press.
 */
#include "widgets/hmi/policies/hmi_canvas_policy.h"

#include "canvas/abstraction_layer/rw/canvas_writer.h"

void HmiCanvasPolicy::initializeDiagramEditor() {
    canvasWriter().stateWriter.setCanvasColor(QColor::fromRgba(canvasColor));
}

void HmiCanvasPolicy::onCanvasTap() {
    hideAllHighlights();
}

void HmiCanvasPolicy::onCanvasLongPress() {
    canvasWriter().stateWriter.resetCanvasView();
}
