import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A check box of the user dialogs with a title and a grey subtitle under it.
CheckBox {
    id: box

    property string subtitle

    Material.accent: Theme.blue

    contentItem: Column {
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
            text: box.subtitle
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.grey600
        }
    }
}
