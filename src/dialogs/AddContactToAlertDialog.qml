import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Picks one more contact for the definition an alert editor is editing: one radio row per candidate, the
// list at most 40 % of the window's height and scrolling beyond. "Select" links the chosen one (none
// chosen: nothing) and closes; "Close" links nothing; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "addContactToAlertDialog"

    required property AddContactToAlertDialogController controller

    header: DeviceDialogTitle {
        objectName: "addContactTitle"
        text: dialog.controller.title
    }

    contentItem: ListView {
        id: list
        objectName: "addContactList"
        implicitWidth: 320
        // At most 40 % of the window's height; the rows beyond scroll.
        implicitHeight: Math.min(contentHeight, 0.4 * (Overlay.overlay ? Overlay.overlay.height : 0))
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: dialog.controller.candidates
        ScrollBar.vertical: ScrollBar {}
        delegate: RadioButton {
            id: row
            required property int index
            required property string modelData
            objectName: "addContactRow_" + index
            width: ListView.view.width
            Material.accent: Theme.blue
            text: modelData
            checked: dialog.controller.selectedIndex === index
            onToggled: dialog.controller.selectedIndex = index
            // The service's names, shown as they are.
            contentItem: Label {
                leftPadding: row.indicator.width + row.spacing
                text: row.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 16
                color: Theme.black87
            }
        }
    }

    // Both buttons take the same role, so they stay in the order declared.
    footer: DialogButtonBox {
        DeviceDialogActionButton {
            objectName: "addContactClose"
            text: "Close"
            onClicked: dialog.close()
        }
        DeviceDialogActionButton {
            objectName: "addContactSelect"
            text: "Select"
            onClicked: {
                dialog.controller.select()
                dialog.close()
            }
        }
    }
}
