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
        connect(state, &CanvasState::changed, this, &CanvasComponentItem::_place);
    _place();
    emit canvasStateChanged();
}

void CanvasComponentItem::setBody(QQuickItem* body) {
    if (_body == body)
        return;
    _body = body;
    if (body)
        body->setTransformOrigin(QQuickItem::TopLeft);
    _place();
    emit bodyChanged();
}

void CanvasComponentItem::_place() {
    const double scale = _canvasState ? _canvasState->drawnScale() : 1.0;
    const QPointF offset = _canvasState ? _canvasState->drawnPosition() : QPointF();
    const QPointF position = _component ? _component->position() : QPointF();
    const QSizeF size = _component ? _component->size() : QSizeF(0, 0);
    if (_component) {
        setPosition(position * scale + offset);
        setSize(size * scale);
    } else {
        setPosition({});
        setSize({0, 0});
    }
    if (_body) {
        _body->setSize(size);
        _body->setScale(scale);
    }
    const bool layered = scale < layeredBelowScale;
    if (layered != _layered) {
        _layered = layered;
        emit layeredChanged();
    }
}
