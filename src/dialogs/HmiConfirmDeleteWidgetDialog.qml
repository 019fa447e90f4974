import QtQuick
import QtQuick.Controls
import Brenvox

// Asks before a widget leaves the HMI. "Delete" (Enter) answers true; "Cancel" (Escape) answers nothing.
BvxDialog {
    id: dialog
    objectName: "hmiConfirmDeleteWidgetDialog"

    title: "HMI Widget"

    header: Label {
        objectName: "hmiConfirmDeleteWidgetTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.titleFontFamily
        font.pixelSize: 22
        color: Theme.black
    }

    // No field: the focus starts on "Delete".
    mainButton: deleteButton
    dismissButton: cancelButton

    contentItem: Label {
        objectName: "hmiConfirmDeleteWidgetMessage"
        text: "Confirm Delete?"
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: Theme.black87
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "hmiConfirmDeleteWidgetCancel"
            text: "Cancel"
        }
        DialogActionButton {
            id: deleteButton
            objectName: "hmiConfirmDeleteWidgetDelete"
            text: "Delete"
            onClicked: dialog.finish(true)
        }
    }
}
