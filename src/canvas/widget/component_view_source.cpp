/*
 * Holds the last view asked of the controller for one part of one component. The view is asked for
 * again when the controller, component or part is set, when the controller rebuilds and when the
 * component notifies.
 */
#include "canvas/widget/component_view_source.h"

#include "canvas/canvas_context/component_data.h"
#include "canvas/widget/diagram_editor_canvas_controller.h"
#include "canvas/widget/repoint_connection.h"

ComponentViewSource::ComponentViewSource(QObject* parent) : QObject(parent) {}

void ComponentViewSource::setController(DiagramEditorCanvasController* controller) {
    if (!repointConnection(_controller, controller, &DiagramEditorCanvasController::canvasRebuilt, this,
                           &ComponentViewSource::_refresh))
        return;
    _refresh();
    emit controllerChanged();
}

void ComponentViewSource::setComponent(ComponentData* component) {
    if (!repointConnection(_component, component, &ComponentData::changed, this,
                           &ComponentViewSource::_refresh))
        return;
    _refresh();
    emit componentChanged();
}

void ComponentViewSource::setPart(Part part) {
    if (_part == part)
        return;
    _part = part;
    _refresh();
    emit partChanged();
}

void ComponentViewSource::_refresh() {
    CanvasView view;
    // Without both a controller and a component, the view is a default-constructed CanvasView.
    if (_controller && _component) {
        switch (_part) {
        case Part::Body:
            view = _controller->componentBody(_component);
            break;
        case Part::Under:
            view = _controller->componentViewUnder(_component);
            break;
        case Part::Over:
            view = _controller->componentViewOver(_component);
            break;
        }
    }
    // An equal view is neither stored nor announced.
    if (view == _view)
        return;
    _view = std::move(view);
    emit viewChanged();
}
