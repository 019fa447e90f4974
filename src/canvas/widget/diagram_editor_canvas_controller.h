#pragma once

#include "canvas/abstraction_layer/policy/canvas_animation_controller.h"
#include "canvas/abstraction_layer/policy/canvas_view.h"
#include "canvas/canvas_context/component_data.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "canvas/widget/canvas_component_list_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CanvasControlPolicy;
class PolicySet;
class QQuickWindow;

// What the canvas view asks of its context and policy set: the components in drawing order, the views the
// policies give, the gestures to hand on, and the pan-and-zoom transform of the layer stack. It is the
// control policy's per-frame hook: the transform it publishes is drawn in the frame that follows, and
// that frame marks it drawn.
class DiagramEditorCanvasController : public QQuickItem, public CanvasAnimationController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DiagramEditorContext* context READ context WRITE setContext NOTIFY contextChanged)
    // The canvas item: the state's reference for mapping points into the canvas.
    Q_PROPERTY(QQuickItem* canvasItem READ canvasItem WRITE setCanvasItem NOTIFY canvasItemChanged)
    Q_PROPERTY(CanvasComponentListModel* components READ components CONSTANT)
    Q_PROPERTY(QVariantList backgroundViews READ backgroundViews NOTIFY canvasRebuilt)
    Q_PROPERTY(QVariantList foregroundViews READ foregroundViews NOTIFY canvasRebuilt)
    Q_PROPERTY(QPointF transformPosition READ transformPosition NOTIFY transformChanged)
    Q_PROPERTY(double transformScale READ transformScale NOTIFY transformChanged)

public:
    explicit DiagramEditorCanvasController(QQuickItem* parent = nullptr);
    ~DiagramEditorCanvasController() override;

    DiagramEditorContext* context() const { return _context; }
    void setContext(DiagramEditorContext* context);
    QQuickItem* canvasItem() const { return _canvasItem; }
    void setCanvasItem(QQuickItem* item);
    CanvasComponentListModel* components() const { return _components; }
    QVariantList backgroundViews() const;
    QVariantList foregroundViews() const;
    QPointF transformPosition() const { return _transformPosition; }
    double transformScale() const { return _transformScale; }

    Q_INVOKABLE void canvasTap();
    Q_INVOKABLE void canvasLongPress();
    Q_INVOKABLE void canvasScaleStart(QPointF focalPoint, QPointF localFocalPoint, int pointerCount);
    Q_INVOKABLE void canvasScaleUpdate(QPointF focalPoint, QPointF localFocalPoint, double scale,
                                       int pointerCount);
    Q_INVOKABLE void canvasScaleEnd(int pointerCount);
    Q_INVOKABLE void canvasScroll(QPointF localPosition, QPoint angleDelta, QPoint pixelDelta);

    Q_INVOKABLE void componentTap(ComponentData* component);
    Q_INVOKABLE void componentScaleStart(ComponentData* component, QPointF focalPoint,
                                         QPointF localFocalPoint, int pointerCount);
    Q_INVOKABLE void componentScaleUpdate(ComponentData* component, QPointF focalPoint,
                                          QPointF localFocalPoint, double scale, int pointerCount);
    Q_INVOKABLE void componentScaleEnd(ComponentData* component, int pointerCount);

    // The views the policies give for a component (see ComponentViewSource).
    CanvasView componentBody(ComponentData* component) const;
    CanvasView componentViewUnder(ComponentData* component) const;
    CanvasView componentViewOver(ComponentData* component) const;

    void repeat() override;
    void reset() override;
    void dispose() override;

signals:
    void contextChanged();
    void canvasItemChanged();
    void canvasRebuilt();
    void transformChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    PolicySet* _policySet() const;
    std::shared_ptr<ComponentData> _shared(ComponentData* component) const;
    void _attachControl();
    void _detachControl();
    void _watchWindow(QQuickWindow* window);
    void _requestFrame();
    void _frameDrawn();
    void _rebuild();
    void _stateChanged();

    QPointer<DiagramEditorContext> _context;
    // Held so that the policy set outlives the hook handed to it.
    std::shared_ptr<PolicySet> _policies;
    CanvasControlPolicy* _control = nullptr;
    QPointer<QQuickItem> _canvasItem;
    CanvasComponentListModel* _components;
    QPointer<QQuickWindow> _window;
    bool _repeating = false;
    bool _publishNextFrame = false;
    // A gesture on a component runs; the canvas state changed since the last frame was prepared.
    bool _componentGesture = false;
    bool _stateChangedSinceFrame = false;
    QPointF _transformPosition;
    double _transformScale = 1.0;
};
