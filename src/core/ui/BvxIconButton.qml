import QtQuick
import QtQuick.Controls
import Brenvox

// A flat button showing one Material glyph in a colour. The glyph is a ligature, so the style's
// capital letters for buttons must not reach it.
ToolButton {
    id: button

    property string glyph
    property color glyphColor: Theme.black87

    text: Glyphs.material(glyph)
    font.family: Glyphs.materialFamily
    font.pixelSize: 24
    font.capitalization: Font.MixedCase

    contentItem: Label {
        objectName: button.objectName + "Glyph"
        text: button.text
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.glyphColor
        opacity: button.enabled ? 1 : 0.38
    }
}
