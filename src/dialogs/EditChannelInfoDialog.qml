import QtQuick
import QtQuick.Controls
import Brenvox

// Renames a channel on a copy. "Save" posts the copy through the controller and waits: the dialog closes
// when the service took it and otherwise stays, with the name as typed and the reason under the title;
// "Close" drops the copy; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "editChannelInfoDialog"

    required property EditChannelInfoDialogController controller
    saveProgress: controller.progress

    header: Column {
        DeviceDialogTitle {
            objectName: "editChannelTitle"
            width: parent.width
            text: dialog.controller.title
        }
        DialogSaveStatus {
            width: parent.width
            progress: dialog.controller.progress
        }
    }

    contentItem: Flickable {
        objectName: "editChannelScroller"
        implicitWidth: 280
        // Room above the field for its label, which floats onto the border and would be clipped.
        implicitHeight: contentHeight
        contentWidth: width
        contentHeight: nameField.y + nameField.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        BvxOutlinedTextField {
            id: nameField
            objectName: "editChannelName"
            y: Theme.floatingLabelRoom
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
            enabled: !dialog.saving
            onClicked: dialog.close()
        }
        DeviceDialogActionButton {
            objectName: "editChannelSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
