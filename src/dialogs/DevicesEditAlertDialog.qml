import QtQuick
import QtQuick.Controls
import Brenvox

// The devices page's editor of one alert definition.
BvxDialog {
    id: dialog
    objectName: "devicesEditAlertDialog"

    required property QtObject controller

    header: DeviceDialogTitle {
        objectName: "devicesAlertTitle"
        text: dialog.controller ? dialog.controller.title : ""
    }
}
