import QtQuick
import Brenvox

// The toolbox tile of a widget kind: its glyph, white, in a white rounded outline.
Rectangle {
    id: tile
    property int glyph

    implicitWidth: 60
    implicitHeight: 60
    color: "transparent"
    border.color: Theme.white
    border.width: 1
    radius: 8

    Text {
        objectName: "menuGlyph"
        anchors.centerIn: parent
        text: Glyphs.fontAwesome(tile.glyph)
        color: Theme.white
        font.family: Glyphs.fontAwesomeFamily
        font.weight: Glyphs.fontAwesomeWeight(tile.glyph)
        font.pixelSize: 30
    }
}
