#pragma once

#include "canvas/widget/canvas_gesture_area.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CanvasState;
class ComponentData;

// One component on the canvas, placed in screen pixels from the drawn canvas state: its position and size
// scaled, plus the pan offset. Its body is laid out at the component's own size and drawn scaled about its
// top-left corner. Placed here rather than by bindings: a pan moves every component at each frame, and
// the bindings of a few hundred of them cost more than the frame.
class CanvasComponentItem : public CanvasGestureArea {
    Q_OBJECT
    Q_MOC_INCLUDE("canvas/canvas_context/canvas_state.h")
    Q_MOC_INCLUDE("canvas/canvas_context/component_data.h")
    QML_ELEMENT
    Q_PROPERTY(ComponentData* component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(CanvasState* canvasState READ canvasState WRITE setCanvasState NOTIFY canvasStateChanged)
    // The item drawn at the component's size and scaled.
    Q_PROPERTY(QQuickItem* body READ body WRITE setBody NOTIFY bodyChanged)
    // Whether the body is drawn into a texture of its own, at its own size, and that picture drawn scaled:
    // below layeredBelowScale. A zoom then redraws no texture; zoomed in further, where the picture would
    // look soft, the body is drawn directly.
    Q_PROPERTY(bool layered READ layered NOTIFY layeredChanged)

public:
    static constexpr double layeredBelowScale = 1.5;

    explicit CanvasComponentItem(QQuickItem* parent = nullptr);

    ComponentData* component() const { return _component; }
    void setComponent(ComponentData* component);
    CanvasState* canvasState() const { return _canvasState; }
    void setCanvasState(CanvasState* state);
    QQuickItem* body() const { return _body; }
    void setBody(QQuickItem* body);
    bool layered() const { return _layered; }

signals:
    void componentChanged();
    void canvasStateChanged();
    void bodyChanged();
    void layeredChanged();

private:
    void _place();

    QPointer<ComponentData> _component;
    QPointer<CanvasState> _canvasState;
    QPointer<QQuickItem> _body;
    bool _layered = false;
};
