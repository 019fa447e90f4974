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

    contentItem: Flickable {
        objectName: "snoozeActiveScroller"
        implicitWidth: Math.min(message.implicitWidth, dialog.maximumContentWidth)
        implicitHeight: message.implicitHeight
        contentWidth: width
        contentHeight: message.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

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

    // Both buttons take the same role, so they stay in the order declared.
    footer: DialogButtonBox {
        DeviceDialogActionButton {
            objectName: "snoozeActiveCancelSnooze"
            text: "Cancel Snooze"
            enabled: !dialog.saving
            onClicked: dialog.controller.cancelSnooze()
        }
        DeviceDialogActionButton {
            objectName: "snoozeActiveClose"
            text: "Close"
            enabled: !dialog.saving
            onClicked: dialog.close()
        }
    }
}
