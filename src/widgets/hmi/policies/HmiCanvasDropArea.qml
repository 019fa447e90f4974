import QtQuick
import Brenvox

// The drop target over the whole canvas: takes every toolbox tile dragged onto it and draws nothing.
DropArea {
    id: dropArea
    objectName: "hmiCanvasDropArea"

    property HmiPolicyActions actions

    anchors.fill: parent
    // What DraggableComponent carries.
    keys: ["brenvox/hmi-component"]

    onEntered: (drag) => { drag.accepted = drag.source !== null && drag.source.componentData !== undefined }
    // The canvas clips its layers, but this area keeps its full size under the pan and zoom: a point
    // counts only inside every clipping item above it.
    function visibleAt(scenePoint) {
        for (let item = dropArea.parent; item; item = item.parent) {
            if (item.clip && !item.contains(item.mapFromItem(null, scenePoint.x, scenePoint.y)))
                return false
        }
        return true
    }

    onDropped: (drop) => {
        const tile = drop.source
        const pointer = dropArea.mapToItem(null, drop.x, drop.y)
        if (!dropArea.visibleAt(pointer) || (tile.excludes && tile.excludes(pointer))) {
            drop.accepted = false
            return
        }
        // The feedback's top-left: the hot spot lies at the drop point.
        const corner = dropArea.mapToItem(null, drop.x - tile.hotSpot.x, drop.y - tile.hotSpot.y)
        dropArea.actions.acceptDrop(tile.componentData, corner)
        drop.accept()
    }
}
