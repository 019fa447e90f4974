#pragma once

#include "canvas/widget/canvas_gesture_area.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ComponentData;

// One component on the canvas, at the component's own position and size: the layer it sits in draws it
// under the announced pan and zoom. Placed from the component's notifications here rather than by
// bindings.
class CanvasComponentItem : public CanvasGestureArea {
    Q_OBJECT
    Q_MOC_INCLUDE("canvas/canvas_context/component_data.h")
    QML_ELEMENT
    Q_PROPERTY(ComponentData* component READ component WRITE setComponent NOTIFY componentChanged)

public:
    explicit CanvasComponentItem(QQuickItem* parent = nullptr);

    ComponentData* component() const { return _component; }
    void setComponent(ComponentData* component);

signals:
    void componentChanged();

private:
    void _place();

    QPointer<ComponentData> _component;
};
