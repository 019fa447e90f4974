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

    mainButton: saveButton
    dismissButton: closeButton
    initialFocusItem: durationField

    contentItem: DialogScrollBody {
        id: body
        objectName: "snoozeScroller"
        implicitWidth: 280

        BvxOutlinedTextField {
            id: durationField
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

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "snoozeClose"
            text: "Close"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "snoozeSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: {
                dialog.controller.save()
                body.revealFirstError()
            }
        }
    }
}
