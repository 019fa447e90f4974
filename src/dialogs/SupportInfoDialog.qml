import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// How to reach support, from the page drawer. Tapping a line opens the phone or e-mail link through the
// controller's launchers; the dialog stays open.
BvxDialog {
    id: dialog
    objectName: "supportInfoDialog"

    required property SupportInfoDialogController controller

    title: "Support Info"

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

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            objectName: "supportInfoCall"
            text: "Call: " + dialog.controller.phone
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: Theme.blue
            TapHandler {
                onTapped: dialog.controller.launchPhone()
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Label {
            objectName: "supportInfoEmail"
            text: "Email: " + dialog.controller.email
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: Theme.blue
            TapHandler {
                onTapped: dialog.controller.launchEmail()
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "supportInfoClose"
            text: "Close"
        }
    }
}
