import QtQuick
import QtQuick.Controls
import Brenvox

// The Material primary swatches as circles in a wrapping row. The swatch of which `color` is a shade
// carries a check mark; a tap, or Space on the focused swatch, makes its shade 500 the colour at once and
// reports it. Tab and the arrow keys go from swatch to swatch; the focused one wears a blue ring.
Flow {
    id: picker

    property color color
    property int circleSize: 48
    readonly property int selectedSwatch: ColorSwatchPalette.swatchIndexOf(color)

    readonly property Item firstSwatch: swatchRepeater.count > 0 ? swatchRepeater.itemAt(0) : null

    signal picked(int swatch, color color)

    function _focusSwatch(index) {
        if (index >= 0 && index < swatchRepeater.count)
            swatchRepeater.itemAt(index).forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 10

    Repeater {
        id: swatchRepeater
        model: ColorSwatchPalette.primaries

        Rectangle {
            id: swatch
            required property int index
            required property color modelData
            readonly property bool selected: picker.selectedSwatch === index

            objectName: "colorSwatch" + index
            width: picker.circleSize
            height: picker.circleSize
            radius: width / 2
            color: modelData
            activeFocusOnTab: true

            function pick() {
                picker.color = swatch.modelData
                picker.picked(swatch.index, swatch.modelData)
            }

            Keys.onSpacePressed: pick()
            Keys.onLeftPressed: picker._focusSwatch(index - 1)
            Keys.onRightPressed: picker._focusSwatch(index + 1)

            Rectangle {
                objectName: "focusMark"
                anchors.fill: parent
                anchors.margins: -4
                visible: swatch.activeFocus
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.blue
            }

            Label {
                objectName: "colorSwatchCheck"
                anchors.centerIn: parent
                visible: swatch.selected
                text: Glyphs.material("check")
                font.family: Glyphs.materialFamily
                font.pixelSize: 24
                color: ColorSwatchPalette.checkMarkColor(swatch.color)
            }

            TapHandler {
                onTapped: swatch.pick()
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
