/*
 * Keeps the item's position and size equal to its component's, placing it again on each change
 * notification from the component.
 */
#include "canvas/widget/canvas_component_item.h"

#include "canvas/canvas_context/component_data.h"
#include "canvas/widget/repoint_connection.h"

CanvasComponentItem::CanvasComponentItem(QQuickItem* parent) : CanvasGestureArea(parent) {}

void CanvasComponentItem::setComponent(ComponentData* component) {
    if (!repointConnection(_component, component, &ComponentData::changed, this,
                           &CanvasComponentItem::_place))
        return;
    _place();
    emit componentChanged();
}

void CanvasComponentItem::_place() {
    // Without a component, the item sits at the origin with zero size.
    setPosition(_component ? _component->position() : QPointF());
    setSize(_component ? _component->size() : QSizeF(0, 0));
}
