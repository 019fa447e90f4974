import QtQuick
import QtQuick.Controls
import Brenvox

// A heading over a drop-down of fixed labels; the index stays with the controller.
Column {
    id: field

    property alias heading: title.text
    property alias model: box.model
    property int index
    readonly property alias box: box

    signal chosen(int index)

    spacing: 0

    AlertEditorHeading {
        id: title
        objectName: "dropDownHeading"
    }
    ComboBox {
        id: box
        objectName: "dropDownBox"
        width: Math.min(field.width, 280)
        flat: true
        currentIndex: field.index
        onActivated: index => field.chosen(index)
        indicator: Label {
            x: box.width - width - 4
            anchors.verticalCenter: parent.verticalCenter
            text: Glyphs.material("arrow_drop_down")
            font.family: Glyphs.materialFamily
            font.pixelSize: 24
            color: Theme.black87
        }
        background: Item {
            implicitHeight: 40
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.grey
            }
            // The keyboard focus mark, as the dialogs' buttons have it.
            Rectangle {
                objectName: "focusMark"
                anchors.fill: parent
                visible: box.visualFocus
                color: "transparent"
                radius: 4
                border.width: 2
                border.color: Theme.blue
            }
        }
    }
}
