import QtQuick
import QtQuick.Controls
import Brenvox

// Offers to cancel a device's active snooze. "Cancel Snooze" posts the cancellation through the
// controller and waits: the dialog closes when the service took it and otherwise stays with the reason
// under the title; "Close" only closes; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "snoozeActiveDialog"

    required property SnoozeActiveDialogController controller
    saveProgress: controller.progress

    header: Column {
        DeviceDialogTitle {
            objectName: "snoozeActiveTitle"
            width: parent.width
            text: "Active Snooze"
        }
        DialogSaveStatus {
            width: parent.width
            progress: dialog.controller.progress
        }
    }

    // The question's answer is its main action; the focus opens on it.
    mainButton: cancelSnoozeButton
    dismissButton: closeButton

    contentItem: DialogScrollBody {
        objectName: "snoozeActiveScroller"
        implicitWidth: Math.min(message.implicitWidth, dialog.maximumContentWidth)
        topPadding: 0

        Label {
            id: message
            objectName: "snoozeActiveMessage"
            width: parent.width
            text: "There is an active snooze on this device. Do you want to cancel it?"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Theme.black87
        }
    }

    footer: DialogActionRow {
        DialogActionButton {
            id: cancelSnoozeButton
            objectName: "snoozeActiveCancelSnooze"
            text: "Cancel Snooze"
            enabled: !dialog.saving
            onClicked: dialog.controller.cancelSnooze()
        }
        DialogCloseButton {
            id: closeButton
            objectName: "snoozeActiveClose"
            text: "Close"
            enabled: !dialog.saving
        }
    }
}
