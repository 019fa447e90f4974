import QtQuick
import Brenvox

// One component on the canvas: placed in screen pixels, its body laid out at the component's own size
// and drawn scaled about its top-left corner. A press on it is its own, never the canvas's.
// Zoomed out, the body is drawn into a texture of its own, so that a pan or a zoom moves one picture per
// component instead of redrawing its whole tree.
CanvasComponentItem {
    id: componentView

    required component
    required property DiagramEditorCanvasController controller

    objectName: component ? "component_" + component.id : ""
    canvasState: controller.context ? controller.context.canvasState : null
    body: componentBody
    wheelEnabled: false

    onTapped: controller.componentTap(component)
    onScaleStarted: (focalPoint, localFocalPoint, pointerCount) =>
        controller.componentScaleStart(component, focalPoint, localFocalPoint, pointerCount)
    onScaleUpdated: (focalPoint, localFocalPoint, scale, pointerCount) =>
        controller.componentScaleUpdate(component, focalPoint, localFocalPoint, scale, pointerCount)

    ComponentViewSource {
        id: bodySource
        controller: componentView.controller
        component: componentView.component
        part: ComponentViewSource.Body
    }

    Item {
        id: componentBody
        objectName: "componentBody"

        CanvasViewLoader {
            id: bodyLoader
            // Room for what a body draws just past its edge (a shadow).
            readonly property int layerMargin: 4
            anchors.fill: parent
            view: bodySource.view
            layer.enabled: componentView.layered
            layer.mipmap: true
            layer.smooth: true
            layer.sourceRect: Qt.rect(-layerMargin, -layerMargin, width + 2 * layerMargin,
                                      height + 2 * layerMargin)
            layer.textureSize: Qt.size(Math.ceil((width + 2 * layerMargin) * Screen.devicePixelRatio),
                                       Math.ceil((height + 2 * layerMargin) * Screen.devicePixelRatio))
        }
    }
}
