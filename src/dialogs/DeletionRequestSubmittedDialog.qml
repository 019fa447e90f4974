import QtQuick
import QtQuick.Controls
import Brenvox

// Confirms that the account-deletion request reached support.
BvxDialog {
    id: dialog
    objectName: "deletionRequestSubmittedDialog"

    title: "Request Submitted"

    header: Label {
        objectName: "deletionRequestSubmittedTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.titleFontFamily
        font.pixelSize: 20
        font.weight: Font.Medium
        color: Theme.black87
    }

    mainButton: okButton
    dismissButton: okButton

    contentItem: DialogScrollBody {
        objectName: "deletionRequestSubmittedScroller"
        implicitWidth: Math.min(message.implicitWidth, dialog.maximumContentWidth)
        topPadding: 0

        Label {
            id: message
            objectName: "deletionRequestSubmittedMessage"
            width: parent.width
            text: "Your account deletion request has been submitted. Our support team will contact you to confirm the deletion."
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Theme.black87
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: okButton
            objectName: "deletionRequestSubmittedOk"
            text: "OK"
        }
    }
}
