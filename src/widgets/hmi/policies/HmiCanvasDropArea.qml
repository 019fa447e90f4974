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
    onDropped: (drop) => {
        const tile = drop.source
        // The feedback's top-left: the hot spot lies at the drop point.
        const corner = dropArea.mapToItem(null, drop.x - tile.hotSpot.x, drop.y - tile.hotSpot.y)
        dropArea.actions.acceptDrop(tile.componentData, corner)
        drop.accept()
    }
}
