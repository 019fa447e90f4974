import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A check box of the user dialogs with a title and, when it has one, a grey subtitle under it.
CheckBox {
    id: box

    property string subtitle

    Material.accent: Theme.blue

    // The style's focus ripple alone is faint: a blue frame, as on the dialogs' buttons.
    background: Rectangle {
        objectName: "focusMark"
        visible: box.visualFocus
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.blue
    }

    // The texts stand beside the box, centred on it.
    contentItem: Item {
        implicitWidth: texts.implicitWidth
        implicitHeight: texts.implicitHeight

        Column {
            id: texts
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: box.indicator && !box.mirrored ? box.indicator.width + box.spacing : 0
            spacing: 2

            Label {
                objectName: "flagTitle"
                text: box.text
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 16
                color: box.enabled ? Theme.black87 : Theme.grey
            }
            Label {
                objectName: "flagSubtitle"
                visible: box.subtitle !== ""
                text: box.subtitle
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.grey600
            }
        }
    }
}
