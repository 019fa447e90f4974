import QtQuick
import QtQuick.Controls
import Brenvox

// A bubble-style navigation bar: 80 high, white, one item per model row (its glyph over its name); the
// selected item sits in a green bubble. Rows need name, glyph and glyphWeight; a row without a glyph
// keeps an empty icon box of the glyph's size.
Rectangle {
    id: bar
    objectName: "bubbleBottomBar"

    property alias model: items.model
    property int currentIndex: 0
    property int glyphSize: 30
    property color selectedColor: Theme.green

    signal itemSelected(int index)

    implicitHeight: 80
    height: 80
    color: Theme.white

    // The light shadow over the bar's top edge.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.top
        height: 3
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00000000" }
            GradientStop { position: 1.0; color: "#22000000" }
        }
    }

    Row {
        anchors.fill: parent
        Repeater {
            id: items

            Item {
                id: item
                required property int index
                required property string name
                required property string glyph
                required property int glyphWeight
                readonly property bool selected: index === bar.currentIndex
                objectName: "bubbleItem_" + index
                width: bar.width / Math.max(1, items.count)
                height: bar.height

                Rectangle {
                    objectName: "bubble_" + item.index
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 8, Math.max(content.implicitWidth + 32, 72))
                    height: content.implicitHeight + 12
                    radius: height / 2
                    color: bar.selectedColor
                    opacity: item.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                }

                Column {
                    id: content
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 2

                    Label {
                        objectName: "bubbleGlyph_" + item.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: bar.glyphSize
                        height: bar.glyphSize
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: item.glyph
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: item.glyphWeight
                        font.pixelSize: bar.glyphSize
                        color: item.selected ? Theme.white : Theme.grey600
                    }
                    Label {
                        objectName: "bubbleName_" + item.index
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: item.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                        color: item.selected ? Theme.white : Theme.grey600
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        bar.currentIndex = item.index
                        bar.itemSelected(item.index)
                    }
                }
            }
        }
    }
}
