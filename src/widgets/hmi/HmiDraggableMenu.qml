import QtQuick
import QtQuick.Controls
import Brenvox

// The widget toolbox: one column of 50 x 50 cells, a draggable tile per widget kind in table order, each
// with its type name as tooltip. New tiles with each toolbox.
GridView {
    id: menu
    objectName: "hmiDraggableMenu"

    required property HmiPolicyActions actions
    // The panel the toolbox sits on: tiles dropped back over it make nothing.
    property Item panel: null

    width: cellWidth
    cellWidth: 50
    cellHeight: 50
    clip: true
    model: tiles.tiles

    HmiDraggableMenuTiles { id: tiles }

    delegate: Item {
        id: cell
        required property ComponentData modelData
        required property int index
        readonly property string tooltip: modelData.type
        objectName: "toolboxCell_" + index
        width: 50
        height: 50

        DraggableComponent {
            objectName: "toolboxTile_" + cell.modelData.type
            anchors.centerIn: parent
            componentData: cell.modelData
            actions: menu.actions
            dropExclusion: menu.panel

            HoverHandler { id: hover }
            ToolTip.text: cell.tooltip
            ToolTip.visible: hover.hovered
        }
    }
}
