import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// How to reach support, from the error view; a tap outside closes it.
BvxDialog {
    id: dialog
    objectName: "supportDialog"
    title: "Support"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Label {
        objectName: "supportTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.titleFontFamily
        font.pixelSize: 20
        font.bold: true
        color: Theme.black
    }

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            objectName: "supportIntro"
            text: "Need help? Contact us:"
            font.pixelSize: 16
            color: Theme.black87
        }
        RowLayout {
            spacing: 8
            Label {
                objectName: "supportPhoneIcon"
                text: Glyphs.material("phone")
                font.family: Glyphs.materialFamily
                font.pixelSize: 18
                color: Theme.grey
            }
            Label {
                objectName: "supportPhone"
                text: SupportContact.phone
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: Theme.black87
            }
        }
        RowLayout {
            spacing: 8
            Label {
                objectName: "supportEmailIcon"
                text: Glyphs.material("email")
                font.family: Glyphs.materialFamily
                font.pixelSize: 18
                color: Theme.grey
            }
            Label {
                objectName: "supportEmail"
                text: SupportContact.email
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: Theme.black87
            }
        }
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "supportClose"
            text: "Close"
        }
    }
}
