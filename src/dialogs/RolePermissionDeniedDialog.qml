import QtQuick
import QtQuick.Controls
import Brenvox

// Tells the user which role an action needs. Only "Close" closes it.
BvxDialog {
    id: dialog
    objectName: "rolePermissionDeniedDialog"

    property string roleName

    title: "Access Denied"

    header: Label {
        objectName: "accessDeniedTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.fontFamily
        font.pixelSize: 22
        color: Theme.black
    }

    mainButton: closeButton
    dismissButton: closeButton

    contentItem: DialogScrollBody {
        objectName: "accessDeniedScroller"
        implicitWidth: Math.min(message.implicitWidth, dialog.maximumContentWidth)
        topPadding: 0

        Label {
            id: message
            objectName: "accessDeniedMessage"
            width: parent.width
            text: "Your user needs to be assigned the " + dialog.roleName + " role in order to access this feature."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Theme.black87
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "accessDeniedClose"
            text: "Close"
        }
    }
}
