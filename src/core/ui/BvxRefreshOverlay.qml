import QtQuick
import QtQuick.Controls
import Brenvox

// While a list refreshes: a small card near the bottom right corner of its parent with a green spinner
// above the text ("Refreshing Users...").
Rectangle {
    id: overlay
    objectName: "refreshOverlay"

    property string text

    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.margins: 16
    width: column.implicitWidth + 32
    height: column.implicitHeight + 24
    radius: 8
    color: Theme.white
    border.color: Theme.grey300
    border.width: 1
    z: 10

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 8

        BvxProgressRing {
            objectName: "refreshSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            strokeWidth: 3
            color: Theme.green
            running: overlay.visible
        }
        Label {
            objectName: "refreshText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: overlay.text
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.black87
        }
    }
}
