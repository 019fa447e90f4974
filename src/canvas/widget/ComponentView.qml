import QtQuick
import Brenvox

// One component on the canvas, at its own position and size in the component layer, which draws it
// under the pan and zoom. A press on it is its own, never the canvas's; its points go on in screen pixels.
// As a picture, the body is drawn into a texture of its own at its own size (see BodyPictureSwitch).
CanvasComponentItem {
    id: componentView

    required component
    required property DiagramEditorCanvasController controller
    property bool bodyAsPicture: false

    // A point in the item in screen pixels, at the announced zoom.
    function _onScreen(point) {
        const scale = controller.context ? controller.context.canvasState.drawnScale : 1
        return Qt.point(point.x * scale, point.y * scale)
    }

    objectName: component ? "component_" + component.id : ""
    wheelEnabled: false

    onTapped: controller.componentTap(component)
    onScaleStarted: (focalPoint, localFocalPoint, pointerCount) =>
        controller.componentScaleStart(component, focalPoint, _onScreen(localFocalPoint), pointerCount)
    onScaleUpdated: (focalPoint, localFocalPoint, scale, pointerCount) =>
        controller.componentScaleUpdate(component, focalPoint, _onScreen(localFocalPoint), scale, pointerCount)
    onScaleEnded: (pointerCount) => controller.componentScaleEnd(component, pointerCount)

    ComponentViewSource {
        id: bodySource
        controller: componentView.controller
        component: componentView.component
        part: ComponentViewSource.Body
    }

    CanvasViewLoader {
        objectName: "componentBody"
        // Room for what a body draws just past its edge (a shadow).
        readonly property int layerMargin: 4
        anchors.fill: parent
        // A body only shows; its gestures are the component's, also where an item of it would take a
        // press (a chart). Disabled, its items are passed over when a press, hover or wheel event looks
        // for its target, instead of each being tested at each event.
        enabled: false
        view: bodySource.view
        layer.enabled: componentView.bodyAsPicture
        layer.mipmap: true
        layer.smooth: true
        layer.sourceRect: Qt.rect(-layerMargin, -layerMargin, width + 2 * layerMargin, height + 2 * layerMargin)
        layer.textureSize: Qt.size(Math.ceil((width + 2 * layerMargin) * Screen.devicePixelRatio),
                                   Math.ceil((height + 2 * layerMargin) * Screen.devicePixelRatio))
    }
}
