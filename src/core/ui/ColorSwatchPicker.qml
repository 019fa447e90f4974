import QtQuick
import QtQuick.Controls
import Brenvox

// The Material primary swatches as circles in a wrapping row. The swatch of which `color` is a shade
// carries a check mark; a tap makes its shade 500 the colour at once and reports it.
Flow {
    id: picker

    property color color
    property int circleSize: 48
    readonly property int selectedSwatch: ColorSwatchPalette.swatchIndexOf(color)

    signal picked(int swatch, color color)

    spacing: 10

    Repeater {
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
                onTapped: {
                    picker.color = swatch.modelData
                    picker.picked(swatch.index, swatch.modelData)
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
