import QtQuick
import QtQuick.Controls
import Brenvox

// The one host of the window's message bars and toasts. Each stands in a popup of its own in the
// window's overlay, above the other popups (z 0) and their dimming, so that a bar shown while a modal
// dialog is open is seen. They are popups, not plain items of the overlay: such an item makes the overlay
// swallow the wheel events of a modal dialog under it, while a popup takes only what falls on its box.
// Their texts come from anywhere and are shown as typed, never as markup.
Item {
    id: host
    objectName: "toastHost"

    // What the popups show: the bar on screen and the toasts.
    readonly property alias barArea: bars
    readonly property alias toastArea: toasts
    readonly property Item overlay: Overlay.overlay
    readonly property real areaWidth: overlay ? overlay.width : 0
    readonly property real areaHeight: overlay ? overlay.height : 0

    // A Material snackbar: the full width at the bottom.
    Popup {
        id: barPopup
        objectName: "messageBarPopup"
        // The height of the bar shown, which its row sets.
        property real barHeight: 0
        parent: host.overlay
        z: 1000
        visible: barRepeater.count > 0
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        enter: null
        exit: null
        padding: 0
        background: null
        x: 0
        y: host.areaHeight - height
        width: host.areaWidth
        height: barHeight

        contentItem: Item {
            id: bars

            Repeater {
                id: barRepeater
                model: ToastService.messageBars

                Rectangle {
                    id: messageBar
                    required property string text
                    // The bar's own colour, from its row.
                    required color
                    objectName: "messageBar"
                    width: host.areaWidth
                    height: Math.max(48, barText.implicitHeight + 28)
                    onHeightChanged: barPopup.barHeight = height
                    Component.onCompleted: barPopup.barHeight = height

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
        }

    }

    Popup {
        objectName: "toastPopup"
        parent: host.overlay
        z: 1000
        visible: toastRepeater.count > 0
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        enter: null
        exit: null
        padding: 0
        background: null
        x: host.areaWidth - width - 16
        y: 16
        width: toasts.implicitWidth
        height: toasts.implicitHeight

        contentItem: Column {
            id: toasts
            objectName: "toasts"
            spacing: 8

            Repeater {
                id: toastRepeater
                model: ToastService.toasts

                Rectangle {
                    id: toast
                    required property int toastId
                    required property string title
                    required property int kind
                    readonly property bool failure: kind === ToastListModel.Failure
                    objectName: "toast"
                    width: Math.min(360, host.areaWidth - 32)
                    height: Math.max(48, toastTitle.implicitHeight + 24)
                    radius: 8
                    color: Theme.white
                    border.color: Theme.grey300
                    border.width: 1

                    // A failure's red left edge, cut from a rounded bar so that it follows the toast's corners.
                    Item {
                        objectName: "toastFailureEdge"
                        visible: toast.failure
                        width: 4
                        height: parent.height
                        clip: true
                        Rectangle {
                            width: toast.radius * 2
                            height: parent.height
                            radius: toast.radius
                            color: Theme.red
                        }
                    }
                    Label {
                        id: failureGlyph
                        objectName: "toastFailureGlyph"
                        visible: toast.failure
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: Glyphs.fontAwesome(0xf06a, true)
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: Glyphs.fontAwesomeWeight(0xf06a, true)
                        font.pixelSize: 18
                        color: Theme.red
                    }
                    Label {
                        id: toastTitle
                        objectName: "toastTitle"
                        anchors.left: toast.failure ? failureGlyph.right : parent.left
                        anchors.right: toastClose.left
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: toast.failure ? 10 : 16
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
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Close"
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        font.capitalization: Font.AllUppercase
                        onClicked: ToastService.closeToast(toast.toastId)

                        contentItem: Label {
                            objectName: "toastCloseText"
                            text: toastClose.text
                            font: toastClose.font
                            color: Theme.black87
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }

    }
}
