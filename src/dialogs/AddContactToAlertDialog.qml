import QtQuick
import QtQuick.Controls
import Brenvox

// Picks one more contact for the alert definition an editor is editing.
BvxDialog {
    id: dialog
    objectName: "addContactToAlertDialog"

    required property QtObject controller

    header: DeviceDialogTitle {
        objectName: "addContactTitle"
        text: "Select a Alert Contact"
    }
}
