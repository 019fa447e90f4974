import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The devices page's editor of one alert definition, new or stored, on the controller's copy. Only
// "Bitmask" filters what is typed, and only while typing: the other fields take any text. "Save" posts
// through the controller, unless a field is refused (its message then stands under it, and the first such
// field is scrolled into view with the focus), and waits: the dialog closes when the service took it and
// otherwise stays as the user left it, the reason under the title; "Close" drops every change; a tap
// outside does nothing.
BvxDialog {
    id: dialog
    objectName: "devicesEditAlertDialog"

    required property AlertEditDialogController controller
    saveProgress: controller.progress

    header: Column {
        DeviceDialogTitle {
            objectName: "devicesAlertTitle"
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
        id: body
        objectName: "devicesAlertScroller"
        implicitWidth: 400

        AlertEditorNotice {
            objectName: "devicesAlertNotice"
            width: parent.width
            text: dialog.controller.notice
        }
        BvxOutlinedTextField {
            id: nameField
            objectName: "devicesAlertName"
            width: parent.width
            label: "Alert Name"
            hint: "Enter a descriptive name for this Alert configuration."
            text: dialog.controller.name
            errorText: dialog.controller.nameError
            onTextChanged: dialog.controller.name = text
        }
        BvxOutlinedTextField {
            objectName: "devicesAlertBitmask"
            width: parent.width
            label: "Bitmask"
            hint: "Alert Bitmask Value"
            text: dialog.controller.bitmask
            errorText: dialog.controller.bitmaskError
            // A validator refuses what is typed; a text set from the definition stays as it is.
            input.validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            input.inputMethodHints: Qt.ImhDigitsOnly
            onTextChanged: dialog.controller.bitmask = text
        }
        AlertEditorRadioPair {
            objectName: "devicesAlertEnabled"
            heading: "Enabled?"
            firstText: "Yes"
            secondText: "No"
            firstChecked: dialog.controller.enabled
            onChosen: first => dialog.controller.enabled = first
        }
        AlertEditorCheckPair {
            objectName: "devicesAlertFlags"
            heading: "Send Alert Via:"
            firstText: "Text"
            secondText: "Email"
            firstChecked: dialog.controller.textFlag
            secondChecked: dialog.controller.emailFlag
            onFirstToggled: checked => dialog.controller.textFlag = checked
            onSecondToggled: checked => dialog.controller.emailFlag = checked
        }
        Column {
            width: parent.width
            AlertEditorContactsHeader {
                objectName: "devicesAlertContactsHeader"
                width: parent.width
                text: "Alert Contacts"
                enabled: !dialog.saving
                onAddClicked: dialog.controller.addContact()
            }
            // Grows with the links; nothing stands here without one.
            Repeater {
                model: dialog.controller.contactNames
                delegate: RowLayout {
                    id: row
                    required property int index
                    required property string modelData
                    objectName: "devicesAlertContact_" + index
                    width: parent.width
                    height: 40
                    spacing: 8
                    DialogActionButton {
                        objectName: "contactDelete"
                        text: "Delete"
                        enabled: !dialog.saving
                        onClicked: dialog.controller.removeContact(row.index)
                    }
                    Label {
                        objectName: "contactName"
                        Layout.fillWidth: true
                        text: row.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        color: Theme.black87
                    }
                }
            }
        }
        AlertEditorDropDown {
            objectName: "devicesAlertRepeat"
            width: parent.width
            heading: "Repeat Notifications?"
            model: dialog.controller.repeatLabels
            index: dialog.controller.repeatIndex
            onChosen: index => dialog.controller.repeatIndex = index
        }
        AlertEditorDropDown {
            objectName: "devicesAlertDelay"
            width: parent.width
            heading: "Alert Trigger Delay"
            model: dialog.controller.delayLabels
            index: dialog.controller.delayIndex
            onChosen: index => dialog.controller.delayIndex = index
        }
        BvxOutlinedTextField {
            objectName: "devicesAlertMinutes"
            visible: dialog.controller.minutesShown
            width: parent.width
            label: "Time Threshold"
            hint: "Time before Alert Triggers"
            text: dialog.controller.minutes
            errorText: dialog.controller.minutesError
            onTextChanged: dialog.controller.minutes = text
        }
        AlertEditorRadioPair {
            objectName: "devicesAlertKind"
            heading: "Trigger On"
            firstText: "OnInactivity"
            secondText: "OnThreshold"
            firstChecked: !dialog.controller.thresholdKind
            onChosen: first => dialog.controller.thresholdKind = !first
        }
        Column {
            objectName: "devicesAlertThresholdBlock"
            visible: dialog.controller.thresholdKind
            width: parent.width
            spacing: 12

            AlertEditorRadioPair {
                objectName: "devicesAlertComparison"
                heading: "If value is..."
                firstText: "Greater than"
                secondText: "Less than"
                firstChecked: dialog.controller.greaterThan
                onChosen: first => dialog.controller.greaterThan = first
            }
            BvxOutlinedTextField {
                objectName: "devicesAlertThreshold"
                width: parent.width
                label: "Value Threshold"
                hint: "Alert Trigger Value"
                text: dialog.controller.threshold
                errorText: dialog.controller.thresholdError
                onTextChanged: dialog.controller.threshold = text
            }
            BvxOutlinedTextField {
                objectName: "devicesAlertHysteresis"
                width: parent.width
                label: "Hysteresis"
                hint: "Hysteresis"
                text: dialog.controller.hysteresis
                errorText: dialog.controller.hysteresisError
                onTextChanged: dialog.controller.hysteresis = text
            }
        }
        AlertEditorMessage {
            objectName: "devicesAlertMessage"
            width: parent.width
            heading: "Alert Notification Message:"
            text: dialog.controller.message
            onTextChanged: dialog.controller.message = text
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "devicesAlertClose"
            text: "Close"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "devicesAlertSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: {
                dialog.controller.save()
                body.revealFirstError()
            }
        }
    }
}
