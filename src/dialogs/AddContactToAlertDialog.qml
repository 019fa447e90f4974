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

    mainButton: selectButton
    dismissButton: closeButton
    // The first row, so that Space picks it; without rows, Select.
    initialFocusItem: rows.count > 0 ? rows.itemAt(0) : null

    contentItem: DialogScrollBody {
        id: list
        objectName: "addContactList"
        implicitWidth: 320
        maximumHeight: 0.4 * (dialog.parent ? dialog.parent.height : 0)
        topPadding: 0
        spacing: 0

        Repeater {
            id: rows
            model: dialog.controller.candidates
            delegate: RadioButton {
                id: row
                required property int index
                required property string modelData
                objectName: "addContactRow_" + index
                width: list.column.width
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
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "addContactClose"
            text: "Close"
        }
        DialogActionButton {
            id: selectButton
            objectName: "addContactSelect"
            text: "Select"
            onClicked: {
                dialog.controller.select()
                dialog.close()
            }
        }
    }
}
