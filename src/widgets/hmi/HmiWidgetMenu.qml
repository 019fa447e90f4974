import QtQuick
import Brenvox

// The toolbox tile of a type: its kind's tile, or an empty 0 x 0 item for a type outside the table.
Item {
    id: menu
    property string type
    readonly property int glyph: WidgetFactory.menuGlyph(type)
    readonly property bool hasTile: glyph !== 0

    implicitWidth: hasTile ? tile.implicitWidth : 0
    implicitHeight: hasTile ? tile.implicitHeight : 0

    HmiWidgetMenuItem {
        id: tile
        objectName: "menuItem"
        anchors.fill: parent
        visible: menu.hasTile
        glyph: menu.glyph
    }
}
