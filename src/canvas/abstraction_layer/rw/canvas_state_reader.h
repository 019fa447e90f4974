/*
 * A read-only pass-through to a CanvasState held by reference, so the state must outlive the
 * reader; policies get pan, zoom, scale bounds and point mapping, but none of the setters.
 */
#pragma once

#include "canvas/canvas_context/canvas_state.h"

// What the policies read of the canvas state.
class CanvasStateReader {
public:
    explicit CanvasStateReader(CanvasState& state) : _state(state) {}

    QPointF position() const { return _state.position(); }
    double scale() const { return _state.scale(); }
    double mouseScaleSpeed() const { return _state.mouseScaleSpeed(); }
    double minScale() const { return _state.minScale(); }
    double maxScale() const { return _state.maxScale(); }
    QObject* canvasGlobalKey() const { return _state.canvasGlobalKey(); }
    // Both mappings use the position and scale as last set, which during a gesture may not yet
    // have been announced to the views.
    QPointF toCanvasCoordinates(QPointF canvasPoint) const { return _state.toCanvasCoordinates(canvasPoint); }
    QPointF fromCanvasCoordinates(QPointF screenPoint) const {
        return _state.fromCanvasCoordinates(screenPoint);
    }

private:
    CanvasState& _state;
};
