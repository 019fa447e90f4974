import QtQuick
import QtQuick.Controls
import Brenvox

// One toolbox tile: its kind's tile at rest, the same as the placeholder while dragged, and a 50 x 50
// feedback in the window's overlay that keeps the grab point under the pointer. Only a horizontal start
// drags, so the toolbox's own vertical flick still scrolls it.
Item {
    id: tile

    required property ComponentData componentData
    required property HmiPolicyActions actions
    // The grab point in the tile, where the feedback hangs from the pointer.
    readonly property point hotSpot: _hotSpot
    property point _hotSpot: Qt.point(width / 2, height / 2)
    readonly property bool dragging: dragHandler.active
    // Shown until the actions are set.
    property canvasView _emptyView

    width: componentData ? componentData.size.width : 50
    height: componentData ? componentData.size.height : 50

    CanvasViewLoader {
        objectName: "tileBody"
        anchors.fill: parent
        view: tile.actions ? tile.actions.componentBody(tile.componentData, tile.dragging, !tile.dragging)
                          : tile._emptyView
    }

    DragHandler {
        id: dragHandler
        objectName: "tileDragHandler"
        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                const press = tile.mapFromItem(null, centroid.scenePressPosition)
                tile._hotSpot = Qt.point(press.x, press.y)
                feedback.Drag.active = true
            } else {
                // Dropped while the drag still runs, so the drop target hears of it.
                feedback.Drag.drop()
                feedback.Drag.active = false
            }
        }
    }

    Item {
        id: feedback
        objectName: "tileFeedback"
        parent: tile.Overlay.overlay
        width: tile.width
        height: tile.height
        visible: dragHandler.active
        readonly property point pointer: parent ? parent.mapFromItem(null, dragHandler.centroid.scenePosition)
                                                : Qt.point(0, 0)
        x: pointer.x - tile.hotSpot.x
        y: pointer.y - tile.hotSpot.y

        Drag.source: tile
        Drag.hotSpot: tile.hotSpot
        Drag.keys: ["brenvox/hmi-component"]
        Drag.dragType: Drag.Internal

        CanvasViewLoader {
            anchors.fill: parent
            view: tile.actions ? tile.actions.componentBody(tile.componentData, true, false) : tile._emptyView
        }
    }
}
