import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// How to reach support, from the page drawer. Tapping a line opens the phone or e-mail link through the
// drawer's launchers; the dialog stays open.
BvxDialog {
    id: dialog
    objectName: "supportInfoDialog"

    property QtObject launchers
    property string phone
    property string email

    title: "Support Info"

    header: Label {
        objectName: "supportInfoTitle"
        text: dialog.title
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
            text: "Call: " + dialog.phone
            font.pixelSize: 16
            color: Theme.blue
            TapHandler {
                onTapped: if (dialog.launchers) dialog.launchers.launchPhone()
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Label {
            objectName: "supportInfoEmail"
            text: "Email: " + dialog.email
            font.pixelSize: 16
            color: Theme.blue
            TapHandler {
                onTapped: if (dialog.launchers) dialog.launchers.launchEmail()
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
