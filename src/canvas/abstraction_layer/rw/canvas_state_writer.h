#pragma once

#include "canvas/canvas_context/canvas_state.h"

// The policies' writes to the canvas state. Only resetCanvasView() and updateCanvas() notify: the other
// writes show at the next notification, so a gesture changes several values and redraws once.
class CanvasStateWriter {
public:
    explicit CanvasStateWriter(CanvasState& state) : _state(state) {}

    void setPosition(QPointF position) { _state.setPosition(position); }
    void setScale(double scale) { _state.setScale(scale); }
    void updatePosition(QPointF offset) { _state.updatePosition(offset); }
    void updateScale(double factor) { _state.updateScale(factor); }
    void setCanvasColor(const QColor& color) { _state.setCanvasColor(color); }
    void resetCanvasView() { _state.resetCanvasView(); }
    void updateCanvas() { _state.notifyListeners(); }

private:
    CanvasState& _state;
};
