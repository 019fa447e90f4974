import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// How to reach support, from the error view; a tap outside closes it, and Escape presses "Close".
BvxDialog {
    id: dialog
    objectName: "supportDialog"
    title: "Support"
    closePolicy: Popup.CloseOnPressOutside
    mainButton: closeButton
    dismissButton: closeButton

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

    contentItem: DialogScrollBody {
        objectName: "supportScroller"
        implicitWidth: Math.min(Math.max(intro.implicitWidth, phoneRow.implicitWidth, emailRow.implicitWidth),
                                dialog.maximumContentWidth)
        topPadding: 0
        spacing: 12

        Label {
            id: intro
            objectName: "supportIntro"
            text: "Need help? Contact us:"
            font.pixelSize: 16
            color: Theme.black87
        }
        RowLayout {
            id: phoneRow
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
            id: emailRow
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

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "supportClose"
            text: "Close"
        }
    }
}
