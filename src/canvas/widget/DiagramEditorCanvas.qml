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
    // A pan or pinch of the layer stack moves the canvas too, before the state has taken it.
    Connections {
        target: canvasController
        function onTransformChanged() { pictureSwitch.moved() }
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

                    // Zoomed out and moving, the bodies' pictures are drawn together into one picture of
                    // the whole layer at its size on screen (see BodyPictureSwitch).
                    Item {
                        id: componentPicture
                        objectName: "componentPicture"
                        readonly property int margin: 8
                        readonly property real drawnScale: canvas.canvasState ? canvas.canvasState.drawnScale : 1
                        // The zoom the picture is drawn at. While it is shown, a zoom only scales it, until the
                        // zoom has grown or shrunk by more than two wheel steps (1.25 x 1.25; then it is drawn
                        // anew, which costs several frames' time): the canvas looks a little soft while it
                        // zooms, as sharp as ever once it rests.
                        property real pictureScale: drawnScale
                        readonly property real retakeFactor: 1.6
                        onDrawnScaleChanged: {
                            if (!layer.enabled || drawnScale > pictureScale * retakeFactor
                                    || drawnScale < pictureScale / retakeFactor)
                                pictureScale = drawnScale
                        }
                        x: componentPlacement.childrenRect.x - margin
                        y: componentPlacement.childrenRect.y - margin
                        width: componentPlacement.childrenRect.width + 2 * margin
                        height: componentPlacement.childrenRect.height + 2 * margin
                        // No larger than twice the canvas each way: zoomed further in, one picture of it all
                        // would cost more to draw than it saves.
                        readonly property bool fitsOnePicture: componentPlacement.childrenRect.width > 0
                            && width * pictureScale <= 2 * canvas.width && height * pictureScale <= 2 * canvas.height
                        layer.enabled: pictureSwitch.bodiesAsOnePicture && fitsOnePicture
                        layer.smooth: true
                        layer.textureSize: Qt.size(Math.ceil(width * pictureScale * Screen.devicePixelRatio),
                                                   Math.ceil(height * pictureScale * Screen.devicePixelRatio))

                        // At canvas coordinates again inside the picture.
                        Item {
                            id: componentPlacement
                            objectName: "componentPlacement"
                            x: -componentPicture.x
                            y: -componentPicture.y

                            Repeater {
                                objectName: "componentViews"
                                model: canvasController.components
                                delegate: ComponentView {
                                    controller: canvasController
                                    bodyAsPicture: pictureSwitch.bodiesAsPictures
                                }
                            }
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
