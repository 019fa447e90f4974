/*
 * Maps points with the current position and scale, and copies the current values into the drawn
 * ones on notification, so the views see them only then.
 */
#include "canvas/canvas_context/canvas_state.h"

CanvasState::CanvasState(QObject* parent) : QObject(parent) {}

// With scale 2 and position (10, 0), (3, 4) maps to (16, 8), and the inverse below takes it back.
QPointF CanvasState::toCanvasCoordinates(QPointF canvasPoint) const {
    return canvasPoint * _scale + _position;
}

QPointF CanvasState::fromCanvasCoordinates(QPointF screenPoint) const {
    return (screenPoint - _position) / _scale;
}

void CanvasState::resetCanvasView() {
    _position = {};
    _scale = 1.0;
    notifyListeners();
}

void CanvasState::notifyListeners() {
    _drawnPosition = _position;
    _drawnScale = _scale;
    _drawnCanvasColor = _canvasColor;
    emit changed();
}
