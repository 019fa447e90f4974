#include "canvas/widget/canvas_component_item.h"

#include "canvas/canvas_context/canvas_state.h"
#include "canvas/canvas_context/component_data.h"

CanvasComponentItem::CanvasComponentItem(QQuickItem* parent) : CanvasGestureArea(parent) {}

void CanvasComponentItem::setComponent(ComponentData* component) {
    if (_component == component)
        return;
    if (_component)
        disconnect(_component, nullptr, this, nullptr);
    _component = component;
    if (component)
        connect(component, &ComponentData::changed, this, &CanvasComponentItem::_place);
    _place();
    emit componentChanged();
}

void CanvasComponentItem::setCanvasState(CanvasState* state) {
    if (_canvasState == state)
        return;
    if (_canvasState)
        disconnect(_canvasState, nullptr, this, nullptr);
    _canvasState = state;
    if (state)
        connect(state, &CanvasState::changed, this, &CanvasComponentItem::_followScale);
    _followScale();
    emit canvasStateChanged();
}

void CanvasComponentItem::_place() {
    setPosition(_component ? _component->position() : QPointF());
    setSize(_component ? _component->size() : QSizeF(0, 0));
}

void CanvasComponentItem::_followScale() {
    const double scale = _canvasState ? _canvasState->drawnScale() : 1.0;
    if (scale != _drawnScale) {
        _drawnScale = scale;
        emit drawnScaleChanged();
    }
    const bool layered = scale < layeredBelowScale;
    if (layered != _layered) {
        _layered = layered;
        emit layeredChanged();
    }
}
