#include "canvas/widget/component_view_source.h"

#include "canvas/canvas_context/component_data.h"
#include "canvas/widget/diagram_editor_canvas_controller.h"

ComponentViewSource::ComponentViewSource(QObject* parent) : QObject(parent) {}

void ComponentViewSource::setController(DiagramEditorCanvasController* controller) {
    if (_controller == controller)
        return;
    if (_controller)
        disconnect(_controller, nullptr, this, nullptr);
    _controller = controller;
    if (controller)
        connect(controller, &DiagramEditorCanvasController::canvasRebuilt, this, &ComponentViewSource::_refresh);
    _refresh();
    emit controllerChanged();
}

void ComponentViewSource::setComponent(ComponentData* component) {
    if (_component == component)
        return;
    if (_component)
        disconnect(_component, nullptr, this, nullptr);
    _component = component;
    if (component)
        connect(component, &ComponentData::changed, this, &ComponentViewSource::_refresh);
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
    if (view == _view)
        return;
    _view = std::move(view);
    emit viewChanged();
}
