import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The one host of the window's message bars and toasts. It puts itself in the window's overlay, above
// the popups there (z 0) and their dimming, so that a bar shown while a modal dialog is open is seen.
// Their texts come from anywhere and are shown as typed, never as markup.
Item {
    id: host
    objectName: "toastHost"
    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000

    // A Material snackbar: the full width at the bottom.
    Repeater {
        model: ToastService.messageBars

        Rectangle {
            id: messageBar
            required property string text
            // The bar's own colour, from its row.
            required color
            objectName: "messageBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(48, barText.implicitHeight + 28)

            Label {
                id: barText
                objectName: "messageBarText"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                text: messageBar.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.titleFontFamily
                font.pixelSize: 14
                color: Theme.white
            }
        }
    }

    Column {
        objectName: "toasts"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 8

        Repeater {
            model: ToastService.toasts

            Rectangle {
                id: toast
                required property int toastId
                required property string title
                objectName: "toast"
                width: Math.min(360, host.width - 32)
                height: Math.max(48, toastTitle.implicitHeight + 24)
                radius: 8
                color: Theme.white
                border.color: Theme.grey300
                border.width: 1

                Label {
                    id: toastTitle
                    objectName: "toastTitle"
                    anchors.left: parent.left
                    anchors.right: toastClose.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 16
                    text: toast.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.bold: true
                    color: Theme.black87
                }
                ToolButton {
                    id: toastClose
                    objectName: "toastClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: Glyphs.material("close")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 18
                    onClicked: ToastService.closeToast(toast.toastId)
                }
            }
        }
    }
}
