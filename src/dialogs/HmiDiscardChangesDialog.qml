import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Asks before editing mode ends without a save. "Yes" answers true, "No" false; a tap outside answers
// nothing.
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

    contentItem: Label {
        objectName: "hmiDiscardChangesMessage"
        text: "Are you sure you want to cancel without saving changes?"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        width: Math.min(implicitWidth, dialog.maximumContentWidth)
        font.pixelSize: 16
        color: Theme.black87
    }

    footer: DialogButtonBox {
        Button {
            objectName: "hmiDiscardChangesYes"
            text: "Yes"
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.blue
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: dialog.finish(true)
        }
        Button {
            objectName: "hmiDiscardChangesNo"
            text: "No"
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.blue
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: dialog.finish(false)
        }
    }
}
