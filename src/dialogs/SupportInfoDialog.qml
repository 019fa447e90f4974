import QtQuick
import QtQuick.Controls
import Brenvox

// How to reach support, from the page drawer. Tapping a line, or Enter or Space on it, opens the phone
// or e-mail link through the controller's launchers; the dialog stays open.
BvxDialog {
    id: dialog
    objectName: "supportInfoDialog"

    required property SupportInfoDialogController controller

    title: "Support Info"

    // One tappable blue line, a tab stop with a blue frame while it has the keyboard focus.
    component SupportLink: Label {
        id: link
        signal activated()

        textFormat: Text.PlainText
        padding: 4
        font.pixelSize: 16
        color: Theme.blue

        AbstractButton {
            id: linkButton
            anchors.fill: parent
            focusPolicy: Qt.StrongFocus
            onClicked: link.activated()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                objectName: "focusMark"
                visible: linkButton.visualFocus
                color: "transparent"
                radius: 4
                border.width: 2
                border.color: Theme.blue
            }
        }
    }

    header: Label {
        objectName: "supportInfoTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.titleFontFamily
        font.pixelSize: 20
        font.weight: Font.Medium
        color: Theme.black87
    }

    mainButton: closeButton
    dismissButton: closeButton

    contentItem: DialogScrollBody {
        objectName: "supportInfoScroller"
        implicitWidth: Math.min(Math.max(call.implicitWidth, email.implicitWidth), dialog.maximumContentWidth)
        topPadding: 0
        spacing: 4

        SupportLink {
            id: call
            objectName: "supportInfoCall"
            text: "Call: " + dialog.controller.phone
            onActivated: dialog.controller.launchPhone()
        }
        SupportLink {
            id: email
            objectName: "supportInfoEmail"
            text: "Email: " + dialog.controller.email
            onActivated: dialog.controller.launchEmail()
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "supportInfoClose"
            text: "Close"
        }
    }
}
