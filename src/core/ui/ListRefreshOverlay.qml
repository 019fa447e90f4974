import QtQuick
import QtQuick.Controls
import Brenvox

// Over a list page's list while it refreshes: a card near the bottom right corner (margin from the right
// and the bottom edge) with a 20 x 20 spinner above the text, 12 px apart, 16 px of inner space.
Rectangle {
    id: overlay

    property string text
    property color spinnerColor: Theme.green
    property int margin: 50
    property string namePrefix: "list"

    objectName: namePrefix + "Overlay"
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: margin
    anchors.bottomMargin: margin
    width: column.implicitWidth + 32
    height: column.implicitHeight + 32
    radius: 8
    color: Theme.white
    border.color: Theme.grey300
    z: 10

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 12
        BvxProgressRing {
            objectName: overlay.namePrefix + "OverlaySpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 20
            height: 20
            strokeWidth: 2
            color: overlay.spinnerColor
            running: overlay.visible
        }
        Label {
            objectName: overlay.namePrefix + "OverlayText"
            text: overlay.text
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
        }
    }
}
