import QtQuick
import QtQuick.Controls
import Brenvox

// Snoozes a device's alerts. "Save" posts the snooze through the controller and closes, unless the
// duration is no whole number of minutes: then the field says so and the dialog stays. "Close" sends
// nothing; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "snoozeAlertsDialog"

    required property SnoozeAlertsDialogController controller

    header: DeviceDialogTitle {
        objectName: "snoozeTitle"
        text: "Snooze Device Alerts"
    }

    contentItem: Flickable {
        objectName: "snoozeScroller"
        implicitWidth: 280
        implicitHeight: fields.implicitHeight
        contentWidth: width
        contentHeight: fields.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: fields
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
            onClicked: dialog.close()
        }
        DeviceDialogActionButton {
            objectName: "snoozeSave"
            text: "Save"
            onClicked: {
                if (dialog.controller.save())
                    dialog.close()
            }
        }
    }
}
