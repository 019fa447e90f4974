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

    mainButton: saveButton
    dismissButton: closeButton
    initialFocusItem: nameField

    contentItem: DialogScrollBody {
        objectName: "editChannelScroller"
        implicitWidth: 280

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

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "editChannelClose"
            text: "Close"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "editChannelSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
