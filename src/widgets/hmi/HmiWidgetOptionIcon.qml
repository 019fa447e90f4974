import QtQuick
import QtQuick.Controls
import Brenvox

// An option button on the canvas: a box of its size and shape in its fill colour, thinly outlined, holding
// an icon button with a 20-px icon and a tooltip.
Rectangle {
    id: option

    property color fillColor: Theme.blue
    property int size: 30
    property bool circle: true
    property string tooltip
    // The glyph's text and font (Glyphs.material(name), or Glyphs.fontAwesome(code) with its family).
    property string icon
    property string iconFamily: Glyphs.materialFamily
    property int iconWeight: Font.Normal
    property color iconColor: Theme.white
    property color outlineColor: Theme.black
    signal pressed()

    objectName: "option_" + tooltip
    width: size
    height: size
    radius: circle ? size / 2 : 0
    color: fillColor
    border.color: outlineColor
    border.width: 1

    ToolButton {
        id: button
        objectName: "optionButton"
        anchors.fill: parent
        padding: 0
        background: null
        contentItem: Text {
            text: option.icon
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: option.iconColor
            font.family: option.iconFamily
            font.weight: option.iconWeight
            font.pixelSize: 20
        }
        ToolTip.text: option.tooltip
        ToolTip.visible: hovered && option.tooltip !== ""
        onClicked: option.pressed()
    }
}
