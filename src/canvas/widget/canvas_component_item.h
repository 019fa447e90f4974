#pragma once

#include "canvas/widget/canvas_gesture_area.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CanvasState;
class ComponentData;

// One component on the canvas, at the component's own position and size: the layer it sits in draws it
// under the announced pan and zoom. Placed from the component's notifications here rather than by
// bindings.
class CanvasComponentItem : public CanvasGestureArea {
    Q_OBJECT
    Q_MOC_INCLUDE("canvas/canvas_context/canvas_state.h")
    Q_MOC_INCLUDE("canvas/canvas_context/component_data.h")
    QML_ELEMENT
    Q_PROPERTY(ComponentData* component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(CanvasState* canvasState READ canvasState WRITE setCanvasState NOTIFY canvasStateChanged)
    // The announced zoom, by which a point in the item becomes one in screen pixels.
    Q_PROPERTY(double drawnScale READ drawnScale NOTIFY drawnScaleChanged)

public:
    explicit CanvasComponentItem(QQuickItem* parent = nullptr);

    ComponentData* component() const { return _component; }
    void setComponent(ComponentData* component);
    CanvasState* canvasState() const { return _canvasState; }
    void setCanvasState(CanvasState* state);
    double drawnScale() const { return _drawnScale; }

signals:
    void componentChanged();
    void canvasStateChanged();
    void drawnScaleChanged();

private:
    void _place();
    void _followScale();

    QPointer<ComponentData> _component;
    QPointer<CanvasState> _canvasState;
    double _drawnScale = 1.0;
};
