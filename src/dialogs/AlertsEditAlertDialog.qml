import QtQuick
import QtQuick.Controls
import Brenvox

// The alerts page's editor of one alert definition.
BvxDialog {
    id: dialog
    objectName: "alertsEditAlertDialog"

    required property QtObject controller

    header: DeviceDialogTitle {
        objectName: "alertsAlertTitle"
        text: dialog.controller ? dialog.controller.title : ""
    }
}
