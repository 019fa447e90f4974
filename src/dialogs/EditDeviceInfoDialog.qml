import QtQuick
import QtQuick.Controls
import Brenvox

// Renames a device. "Save" posts the renamed copy through the controller and waits: the dialog closes
// when the service took it and otherwise stays, with the name as typed and the reason under the title;
// "Close" changes nothing; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "editDeviceInfoDialog"

    required property EditDeviceInfoDialogController controller
    saveProgress: controller.progress

    component InfoLine: Text {
        width: parent.width
        height: 21
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        font.pixelSize: 16
        minimumPixelSize: 14
        elide: Text.ElideRight
        font.family: "Varela Round"
        color: Theme.black87
    }

    header: Column {
        DeviceDialogTitle {
            objectName: "editDeviceTitle"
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
        objectName: "editDeviceScroller"
        implicitWidth: box.width + (overflowing ? ScrollBar.vertical.width + 4 : 0)

        Column {
            id: box
            objectName: "editDeviceBox"
            width: 200
            height: 150
            spacing: 0

            BvxOutlinedTextField {
                id: nameField
                objectName: "editDeviceName"
                width: parent.width
                label: "Device Name"
                hint: "Device Name"
                text: dialog.controller.name
                onTextChanged: dialog.controller.name = text
            }
            Item { width: 1; height: 8 }
            InfoLine {
                objectName: "editDevicePartNumber"
                text: dialog.controller.partNumberText
            }
            InfoLine {
                objectName: "editDeviceLocation"
                text: dialog.controller.locationText
            }
            InfoLine {
                objectName: "editDeviceLastReportLabel"
                text: "Last Report:"
            }
            InfoLine {
                objectName: "editDeviceLastReport"
                text: dialog.controller.lastReportText
            }
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "editDeviceClose"
            text: "Close"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "editDeviceSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
