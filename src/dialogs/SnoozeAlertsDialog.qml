import QtQuick
import QtQuick.Controls
import Brenvox

// Snoozes a device's alerts. "Save" posts the snooze through the controller and waits: the dialog closes
// when the service took it and otherwise stays, with the values as typed and the reason under the title.
// A duration that is no whole number of minutes from 1 is refused under the field and nothing is sent.
// "Close" sends nothing; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "snoozeAlertsDialog"

    required property SnoozeAlertsDialogController controller
    saveProgress: controller.progress

    header: Column {
        DeviceDialogTitle {
            objectName: "snoozeTitle"
            width: parent.width
            text: "Snooze Device Alerts"
        }
        DialogSaveStatus {
            width: parent.width
            progress: dialog.controller.progress
        }
    }

    contentItem: Flickable {
        objectName: "snoozeScroller"
        implicitWidth: 280
        // Room above the first field for its label, which floats onto the border and would be clipped.
        implicitHeight: contentHeight
        contentWidth: width
        contentHeight: fields.y + fields.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: fields
            y: Theme.floatingLabelRoom
            width: parent.width
            spacing: 12

            BvxOutlinedTextField {
                objectName: "snoozeDuration"
                width: parent.width
                label: "Snooze Duration (Minutes)"
                hint: "Snooze Duration (Minutes)"
                text: dialog.controller.duration
                errorText: dialog.controller.durationError
                onTextChanged: dialog.controller.duration = text
            }
            BvxOutlinedTextField {
                objectName: "snoozeReason"
                width: parent.width
                label: "Reason"
                hint: "Reason"
                text: dialog.controller.reason
                onTextChanged: dialog.controller.reason = text
            }
        }
    }

    // Both buttons take the same role, so they stay in the order declared.
    footer: DialogButtonBox {
        DeviceDialogActionButton {
            objectName: "snoozeClose"
            text: "Close"
            enabled: !dialog.saving
            onClicked: dialog.close()
        }
        DeviceDialogActionButton {
            objectName: "snoozeSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
