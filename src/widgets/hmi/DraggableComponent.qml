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
    // The panel the toolbox sits on: a drop over it counts for nothing.
    property Item dropExclusion: null
    // Shown until the actions are set.
    property canvasView _emptyView

    width: componentData ? componentData.size.width : 50
    height: componentData ? componentData.size.height : 50

    // Whether a drop at that scene point would land on the toolbox's panel.
    function excludes(scenePoint) {
        const panel = tile.dropExclusion
        if (!panel || !panel.visible)
            return false
        const local = panel.mapFromItem(null, scenePoint.x, scenePoint.y)
        return panel.contains(local)
    }
    // Ends the drag without a drop: Escape, or the pointer taken away. The release that follows drops
    // nothing.
    function cancelDrag() {
        if (!feedback.Drag.active)
            return
        tile._cancelled = true
        feedback.Drag.cancel()
        feedback.Drag.active = false
    }

    property bool _cancelled: false
    // Run after the handler has told of a cancel, which it does only after it went inactive.
    function _finishDrag() {
        if (feedback.Drag.active && !tile._cancelled)
            feedback.Drag.drop()
        feedback.Drag.active = false
        feedback.held = false
    }

    Shortcut {
        sequence: "Escape"
        enabled: feedback.Drag.active
        onActivated: tile.cancelDrag()
    }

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
                tile._cancelled = false
                feedback.held = false
                feedback.Drag.active = true
            } else {
                // Kept where the pointer left it until the drop, which comes while the drag still runs
                // so that the drop target hears of it.
                feedback.heldAt = Qt.point(feedback.x, feedback.y)
                feedback.held = true
                Qt.callLater(tile._finishDrag)
            }
        }
        // Told also when the release itself hands the point on: only a cancel before the release counts.
        onCanceled: (point) => {
            if (point.state !== EventPoint.Released)
                tile.cancelDrag()
        }
    }

    Item {
        id: feedback
        objectName: "tileFeedback"
        parent: tile.Overlay.overlay
        width: tile.width
        height: tile.height
        // Kept shown until the drop: a hidden feedback leaves the drop target before it can drop.
        visible: (dragHandler.active || held) && !tile._cancelled
        readonly property point pointer: parent ? parent.mapFromItem(null, dragHandler.centroid.scenePosition)
                                                : Qt.point(0, 0)
        property bool held: false
        property point heldAt
        x: held ? heldAt.x : pointer.x - tile.hotSpot.x
        y: held ? heldAt.y : pointer.y - tile.hotSpot.y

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
