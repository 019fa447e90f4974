import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Asks before a widget leaves the HMI. "Delete" answers true; "Cancel" answers nothing.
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

    contentItem: Label {
        objectName: "hmiConfirmDeleteWidgetMessage"
        text: "Confirm Delete?"
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: Theme.black87
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "hmiConfirmDeleteWidgetCancel"
            text: "Cancel"
        }
        Button {
            objectName: "hmiConfirmDeleteWidgetDelete"
            text: "Delete"
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.blue
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: dialog.finish(true)
        }
    }
}
