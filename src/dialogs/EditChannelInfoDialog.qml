import QtQuick
import QtQuick.Controls
import Brenvox

// Renames a channel on a copy. "Save" posts the copy through the controller and closes; "Close" drops
// it; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "editChannelInfoDialog"

    required property EditChannelInfoDialogController controller

    header: DeviceDialogTitle {
        objectName: "editChannelTitle"
        text: dialog.controller.title
    }

    contentItem: Flickable {
        objectName: "editChannelScroller"
        implicitWidth: 280
        implicitHeight: nameField.implicitHeight
        contentWidth: width
        contentHeight: nameField.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        BvxOutlinedTextField {
            id: nameField
            objectName: "editChannelName"
            width: parent.width
            label: "Channel Name"
            hint: "Channel Name"
            text: dialog.controller.name
            onTextChanged: dialog.controller.name = text
        }
    }

    // Both buttons take the same role, so they stay in the order declared.
    footer: DialogButtonBox {
        DeviceDialogActionButton {
            objectName: "editChannelClose"
            text: "Close"
            onClicked: dialog.close()
        }
        DeviceDialogActionButton {
            objectName: "editChannelSave"
            text: "Save"
            onClicked: {
                dialog.controller.save()
                dialog.close()
            }
        }
    }
}
