import QtQuick
import Brenvox

// The canvas: the background colour, clipped, and the layer stack drawn under the pan-and-zoom transform.
// From bottom to top the layers are the background views, a view under each component, the components,
// the links (none are ever made), a view over each component and the foreground views.
Item {
    id: canvas

    required property DiagramEditorContext context
    readonly property alias controller: canvasController
    readonly property alias layerStack: layerStack
    readonly property CanvasState canvasState: context ? context.canvasState : null

    BodyPictureSwitch {
        id: pictureSwitch
        canvasState: canvas.canvasState
    }

    DiagramEditorCanvasController {
        id: canvasController
        context: canvas.context
        canvasItem: canvas
    }

    CanvasGestureArea {
        id: gestures
        objectName: "canvasGestures"
        anchors.fill: parent

        onTapped: canvasController.canvasTap()
        onLongPressed: canvasController.canvasLongPress()
        onScaleStarted: (focalPoint, localFocalPoint, pointerCount) =>
            canvasController.canvasScaleStart(focalPoint, localFocalPoint, pointerCount)
        onScaleUpdated: (focalPoint, localFocalPoint, scale, pointerCount) =>
            canvasController.canvasScaleUpdate(focalPoint, localFocalPoint, scale, pointerCount)
        onScaleEnded: (pointerCount) => canvasController.canvasScaleEnd(pointerCount)
        onScrolled: (localPosition, angleDelta, pixelDelta) =>
            canvasController.canvasScroll(localPosition, angleDelta, pixelDelta)

        Rectangle {
            objectName: "canvasBackground"
            anchors.fill: parent
            color: canvas.canvasState ? canvas.canvasState.drawnCanvasColor : "white"
            clip: true

            Item {
                id: layerStack
                objectName: "layerStack"
                anchors.fill: parent
                // Points are scaled first, then moved: p x scale + position.
                transform: [
                    Scale {
                        xScale: canvasController.transformScale
                        yScale: canvasController.transformScale
                    },
                    Translate {
                        x: canvasController.transformPosition.x
                        y: canvasController.transformPosition.y
                    }
                ]

                Repeater {
                    model: canvasController.backgroundViews
                    delegate: CanvasViewLoader {
                        required property var modelData
                        width: layerStack.width
                        height: layerStack.height
                        view: modelData
                    }
                }
                Repeater {
                    model: canvasController.components
                    delegate: ComponentDecorationLoader {
                        controller: canvasController
                        over: false
                    }
                }
                // The components at their own positions and sizes, drawn under the announced pan and zoom:
                // a pan or zoom then moves this one layer instead of every component in it.
                Item {
                    id: componentLayer
                    objectName: "componentLayer"
                    transform: [
                        Scale {
                            xScale: canvas.canvasState ? canvas.canvasState.drawnScale : 1
                            yScale: canvas.canvasState ? canvas.canvasState.drawnScale : 1
                        },
                        Translate {
                            x: canvas.canvasState ? canvas.canvasState.drawnPosition.x : 0
                            y: canvas.canvasState ? canvas.canvasState.drawnPosition.y : 0
                        }
                    ]

                    Repeater {
                        objectName: "componentViews"
                        model: canvasController.components
                        delegate: ComponentView {
                            controller: canvasController
                            bodyAsPicture: pictureSwitch.bodiesAsPictures
                        }
                    }
                }
                Repeater {
                    model: canvasController.components
                    delegate: ComponentDecorationLoader {
                        controller: canvasController
                        over: true
                    }
                }
                Repeater {
                    model: canvasController.foregroundViews
                    delegate: CanvasViewLoader {
                        required property var modelData
                        width: layerStack.width
                        height: layerStack.height
                        view: modelData
                    }
                }
            }
        }
    }
}
