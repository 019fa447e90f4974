import QtQuick
import Brenvox

// One component on the canvas: placed in screen pixels, its body laid out at the component's own size
// and drawn scaled about its top-left corner. A press on it is its own, never the canvas's.
CanvasGestureArea {
    id: componentView

    required property ComponentData component
    required property DiagramEditorCanvasController controller
    readonly property CanvasState canvasState: controller.context ? controller.context.canvasState : null
    readonly property double drawnScale: canvasState ? canvasState.drawnScale : 1
    readonly property point drawnPosition: canvasState ? canvasState.drawnPosition : Qt.point(0, 0)
    // Counts the notifications of the component, so that its body is asked for again.
    property int _revision: 0

    objectName: component ? "component_" + component.id : ""
    x: component ? component.position.x * drawnScale + drawnPosition.x : 0
    y: component ? component.position.y * drawnScale + drawnPosition.y : 0
    width: component ? component.size.width * drawnScale : 0
    height: component ? component.size.height * drawnScale : 0
    wheelEnabled: false

    onTapped: controller.componentTap(component)
    onScaleStarted: (focalPoint, localFocalPoint, pointerCount) =>
        controller.componentScaleStart(component, focalPoint, localFocalPoint, pointerCount)
    onScaleUpdated: (focalPoint, localFocalPoint, scale, pointerCount) =>
        controller.componentScaleUpdate(component, focalPoint, localFocalPoint, scale, pointerCount)

    Connections {
        target: componentView.component
        function onChanged() { componentView._revision++ }
    }

    Item {
        objectName: "componentBody"
        width: componentView.component ? componentView.component.size.width : 0
        height: componentView.component ? componentView.component.size.height : 0
        scale: componentView.drawnScale
        transformOrigin: Item.TopLeft

        CanvasViewLoader {
            anchors.fill: parent
            view: {
                componentView._revision
                componentView.controller.canvasRevision
                return componentView.controller.componentBody(componentView.component)
            }
        }
    }
}
