/*
 * Connects a diagram editor context to the QML canvas. Gestures from the canvas and components are
 * passed to the policy set, components by their id. Views for the background, foreground and each
 * component's parts are asked of the policy set, and model or state changes are announced as
 * canvasRebuilt. When the policy set is also a canvas control policy, this controller registers as
 * its animation controller and, on window frames, copies the policy's transform to its own and
 * announces it. Every policy call is skipped while no context is set.
 */
#include "canvas/widget/diagram_editor_canvas_controller.h"

#include "canvas/abstraction_layer/policy/canvas_control_policy.h"
#include "canvas/abstraction_layer/policy/policy_set.h"
#include "canvas/canvas_context/component_data.h"
#include "canvas/widget/wheel_scroll_signal.h"

#include <QQuickWindow>
#include <utility>

namespace {

QVariantList asList(const QList<CanvasView>& views) {
    QVariantList list;
    list.reserve(views.size());
    for (const auto& view : views)
        list.append(QVariant::fromValue(view));
    return list;
}

} // namespace

// The component list model is a child of this item, so it lives and dies with it.
DiagramEditorCanvasController::DiagramEditorCanvasController(QQuickItem* parent)
    : QQuickItem(parent), _components(new CanvasComponentListModel(this)) {}

DiagramEditorCanvasController::~DiagramEditorCanvasController() {
    // On destruction the animation controller registration is given up, so the policy is not left
    // pointing at this item.
    _detachControl();
}

void DiagramEditorCanvasController::setContext(DiagramEditorContext* context) {
    if (_context == context)
        return;
    // The old control is let go, and the old model's and state's connections are dropped, before
    // the new context is taken, so nothing from the old context reaches this controller.
    _detachControl();
    if (_context) {
        disconnect(_context->canvasModel(), nullptr, this, nullptr);
        disconnect(_context->canvasState(), nullptr, this, nullptr);
    }
    _context = context;
    // The shared hold keeps the policy set alive for as long as this controller refers to it.
    _policies = context ? context->sharedPolicySet() : nullptr;
    _components->setCanvasModel(context ? context->canvasModel() : nullptr);
    if (context) {
        connect(context->canvasModel(), &CanvasModel::changed, this,
                &DiagramEditorCanvasController::_rebuild);
        connect(context->canvasState(), &CanvasState::changed, this,
                &DiagramEditorCanvasController::_stateChanged);
        // The canvas item is given to the state here and again in setCanvasItem, so the state gets
        // it whichever of the two is set first.
        context->canvasState()->setCanvasGlobalKey(_canvasItem);
        _attachControl();
    }
    emit contextChanged();
    // A rebuild is announced even when the context is cleared, so views fall back to empty ones.
    _rebuild();
}

void DiagramEditorCanvasController::setCanvasItem(QQuickItem* item) {
    if (_canvasItem == item)
        return;
    _canvasItem = item;
    if (_context)
        _context->canvasState()->setCanvasGlobalKey(item);
    emit canvasItemChanged();
}

PolicySet* DiagramEditorCanvasController::_policySet() const {
    return _context ? _policies.get() : nullptr;
}

std::shared_ptr<ComponentData> DiagramEditorCanvasController::_shared(ComponentData* component) const {
    // Uses the component's enable_shared_from_this base; a null component, or one no shared
    // pointer owns, gives null and so an empty view.
    return component ? component->weak_from_this().lock() : nullptr;
}

QVariantList DiagramEditorCanvasController::backgroundViews() const {
    auto* policies = _policySet();
    return policies ? asList(policies->showCustomWidgetsOnCanvasBackground(_canvasItem)) : QVariantList();
}

QVariantList DiagramEditorCanvasController::foregroundViews() const {
    auto* policies = _policySet();
    return policies ? asList(policies->showCustomWidgetsOnCanvasForeground(_canvasItem)) : QVariantList();
}

void DiagramEditorCanvasController::canvasTap() {
    if (auto* policies = _policySet())
        policies->onCanvasTap();
}

void DiagramEditorCanvasController::canvasLongPress() {
    if (auto* policies = _policySet())
        policies->onCanvasLongPress();
}

void DiagramEditorCanvasController::canvasScaleStart(QPointF focalPoint, QPointF localFocalPoint,
                                                     int pointerCount) {
    if (auto* policies = _policySet())
        policies->onCanvasScaleStart({focalPoint, localFocalPoint, pointerCount});
}

void DiagramEditorCanvasController::canvasScaleUpdate(QPointF focalPoint, QPointF localFocalPoint,
                                                      double scale, int pointerCount) {
    if (auto* policies = _policySet())
        policies->onCanvasScaleUpdate({focalPoint, localFocalPoint, scale, pointerCount});
}

void DiagramEditorCanvasController::canvasScaleEnd(int pointerCount) {
    if (auto* policies = _policySet())
        policies->onCanvasScaleEnd({pointerCount});
}

void DiagramEditorCanvasController::canvasScroll(QPointF localPosition, QPoint angleDelta,
                                                 QPoint pixelDelta) {
    auto* policies = _policySet();
    const auto signal = scrollSignalFromWheel(localPosition, angleDelta, pixelDelta);
    // A wheel event that scrollSignalFromWheel turns into no signal reaches no policy.
    if (policies && signal)
        policies->onCanvasPointerSignal(*signal);
}

void DiagramEditorCanvasController::componentTap(ComponentData* component) {
    if (auto* policies = _policySet(); policies && component)
        policies->onComponentTap(component->id());
}

void DiagramEditorCanvasController::componentScaleStart(ComponentData* component, QPointF focalPoint,
                                                        QPointF localFocalPoint, int pointerCount) {
    // Set before the policy call, and even without policies or a component, so a state change the
    // call makes already counts as within the gesture.
    _componentGesture = true;
    if (auto* policies = _policySet(); policies && component)
        policies->onComponentScaleStart(component->id(), {focalPoint, localFocalPoint, pointerCount});
}

void DiagramEditorCanvasController::componentScaleUpdate(ComponentData* component, QPointF focalPoint,
                                                         QPointF localFocalPoint, double scale,
                                                         int pointerCount) {
    if (auto* policies = _policySet(); policies && component)
        policies->onComponentScaleUpdate(component->id(), {focalPoint, localFocalPoint, scale, pointerCount});
}

// Only clears the gesture flags; no scale-end call reaches the policies for a component.
void DiagramEditorCanvasController::componentScaleEnd(ComponentData*, int) {
    _componentGesture = false;
    _stateChangedSinceFrame = false;
}

CanvasView DiagramEditorCanvasController::componentBody(ComponentData* component) const {
    auto* policies = _policySet();
    const auto shared = _shared(component);
    return policies && shared ? policies->showComponentBody(shared) : CanvasView();
}

CanvasView DiagramEditorCanvasController::componentViewUnder(ComponentData* component) const {
    auto* policies = _policySet();
    const auto shared = _shared(component);
    return policies && shared ? policies->showCustomWidgetWithComponentDataUnder(_canvasItem, shared)
                              : CanvasView();
}

CanvasView DiagramEditorCanvasController::componentViewOver(ComponentData* component) const {
    auto* policies = _policySet();
    const auto shared = _shared(component);
    return policies && shared ? policies->showCustomWidgetWithComponentDataOver(_canvasItem, shared)
                              : CanvasView();
}

void DiagramEditorCanvasController::_rebuild() {
    emit canvasRebuilt();
}

void DiagramEditorCanvasController::_stateChanged() {
    if (_componentGesture)
        _stateChangedSinceFrame = true;
    _rebuild();
}

void DiagramEditorCanvasController::_attachControl() {
    // dynamic_cast finds whether the policy set also controls the canvas; if it does not, there is
    // no transform to publish.
    _control = _policies ? dynamic_cast<CanvasControlPolicy*>(_policies.get()) : nullptr;
    if (!_control)
        return;
    _control->animationController = this;
    // The first frame shows the transform and so lets the first gesture update through.
    _publishNextFrame = true;
    _requestFrame();
}

void DiagramEditorCanvasController::_detachControl() {
    // Disposed only while the policy still points at this controller, so a late detach leaves
    // another controller's registration alone.
    if (_control && _control->animationController == this)
        _control->disposeAnimationController();
    _control = nullptr;
    _repeating = false;
    _publishNextFrame = false;
}

// Publishes the transform at every frame until reset or dispose.
void DiagramEditorCanvasController::repeat() {
    _repeating = true;
    _requestFrame();
}

// Stops repeating but publishes once more, so the final transform is shown.
void DiagramEditorCanvasController::reset() {
    _repeating = false;
    _publishNextFrame = true;
    _requestFrame();
}

// Stops publishing without asking for a frame.
void DiagramEditorCanvasController::dispose() {
    _repeating = false;
    _publishNextFrame = false;
}

void DiagramEditorCanvasController::itemChange(ItemChange change, const ItemChangeData& value) {
    // Follows the item into each new window, so frames are watched where it is shown.
    if (change == ItemSceneChange)
        _watchWindow(value.window);
    QQuickItem::itemChange(change, value);
}

void DiagramEditorCanvasController::_watchWindow(QQuickWindow* window) {
    // The old window's connections go first, so its frames no longer publish here.
    if (_window)
        disconnect(_window, nullptr, this, nullptr);
    _window = window;
    if (window) {
        // On the UI thread before the frame's scene is synchronised, so what is published here is drawn in
        // that frame.
        connect(window, &QQuickWindow::afterAnimating, this, &DiagramEditorCanvasController::_frameDrawn);
        // A frame is asked for at once, so a pending publish does not wait for some other change.
        _requestFrame();
    }
}

void DiagramEditorCanvasController::_requestFrame() {
    if (_window)
        _window->update();
}

void DiagramEditorCanvasController::_frameDrawn() {
    // A pan on a component changes the state from input events, and so would ask for each frame only
    // once the one before is out, after the window's update delay (5 ms under X11). While the gesture
    // runs, the frame that takes a move asks for the next one, as the canvas's own pan does.
    if (std::exchange(_stateChangedSinceFrame, false))
        _requestFrame();
    if (!_control || !(_publishNextFrame || _repeating))
        return;
    _publishNextFrame = false;
    const QPointF position = _control->transformPosition;
    const double scale = _control->transformScale;
    // transformChanged fires only when the position or scale differs from the last published ones.
    if (position != _transformPosition || scale != _transformScale) {
        _transformPosition = position;
        _transformScale = scale;
        emit transformChanged();
    }
    // The policy's pending flag is set after every publish, whether the transform changed or not.
    _control->canvasTransformPending = true;
    // While repeating, each frame asks for the next, so publishing goes on at the frame rate.
    if (_repeating)
        _requestFrame();
}
