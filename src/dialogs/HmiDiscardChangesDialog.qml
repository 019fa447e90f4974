import QtQuick
import QtQuick.Controls
import Brenvox

// Asks before editing mode ends without a save. "Yes" (Enter) answers true, "No" (Escape) false; a tap
// outside answers nothing.
BvxDialog {
    id: dialog
    objectName: "hmiDiscardChangesDialog"

    title: "Discard Changes"

    header: Label {
        objectName: "hmiDiscardChangesTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.titleFontFamily
        font.pixelSize: 22
        color: Theme.black
    }

    // No field: the focus starts on "Yes".
    mainButton: yesButton
    dismissButton: noButton

    contentItem: Label {
        objectName: "hmiDiscardChangesMessage"
        text: "Are you sure you want to cancel without saving changes?"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        width: Math.min(implicitWidth, dialog.maximumContentWidth)
        font.pixelSize: 16
        color: Theme.black87
    }

    // "Yes", then "No", as the question reads.
    footer: DialogActionRow {
        DialogActionButton {
            id: yesButton
            objectName: "hmiDiscardChangesYes"
            text: "Yes"
            onClicked: dialog.finish(true)
        }
        DialogActionButton {
            id: noButton
            objectName: "hmiDiscardChangesNo"
            text: "No"
            onClicked: dialog.finish(false)
        }
    }
}
