import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// The alerts page's editor of one stored alert definition, on the controller's copy, in a form 720 px wide.
// The bitmask and minutes fields take digits, the threshold fields digits and one point, each on typing
// only: a stored value such as -5.0 or 1e-7 keeps showing as it is. "Save" runs the field checks (the first
// refused field is scrolled into view with the focus), posts and waits: the dialog closes when the service
// took it and otherwise stays as the user left it, the reason under the title; "Close" drops every change;
// a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "alertsEditAlertDialog"

    required property AlertEditDialogController controller
    saveProgress: controller.progress

    component DecimalValidator: RegularExpressionValidator { regularExpression: /^\d*\.?\d*$/ }
    component DigitsValidator: RegularExpressionValidator { regularExpression: /[0-9]*/ }

    header: Column {
        DeviceDialogTitle {
            objectName: "alertsAlertTitle"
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
        objectName: "alertsAlertScroller"
        // The form keeps its width; the scroll bar takes a strip beside it.
        implicitWidth: form.width + (overflowing ? ScrollBar.vertical.width + 4 : 0)

        Column {
            id: form
            objectName: "alertsAlertForm"
            width: 720
            spacing: 12

            AlertEditorNotice {
                objectName: "alertsAlertNotice"
                width: parent.width
                text: dialog.controller.notice
            }
            BvxOutlinedTextField {
                id: nameField
                objectName: "alertsAlertName"
                width: parent.width
                label: "Alert Name"
                text: dialog.controller.name
                errorText: dialog.controller.nameError
                onTextChanged: dialog.controller.name = text
            }
            RowLayout {
                width: parent.width
                spacing: 16
                CheckBox {
                    objectName: "alertsAlertEnabled"
                    // Level with the field's box, not with its message under it.
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: (56 - implicitHeight) / 2
                    Material.accent: Theme.blue
                    text: "Enabled?"
                    font.pixelSize: 16
                    checked: dialog.controller.enabled
                    onToggled: dialog.controller.enabled = checked
                }
                BvxOutlinedTextField {
                    objectName: "alertsAlertBitmask"
                    Layout.fillWidth: true
                    label: "Bitmask"
                    hint: "Integer"
                    text: dialog.controller.bitmask
                    errorText: dialog.controller.bitmaskError
                    input.validator: DigitsValidator {}
                    input.inputMethodHints: Qt.ImhDigitsOnly
                    onTextChanged: dialog.controller.bitmask = text
                }
            }
            AlertEditorCheckPair {
                objectName: "alertsAlertFlags"
                heading: "Send Via:"
                firstText: "Email"
                secondText: "Text"
                firstChecked: dialog.controller.emailFlag
                secondChecked: dialog.controller.textFlag
                onFirstToggled: checked => dialog.controller.emailFlag = checked
                onSecondToggled: checked => dialog.controller.textFlag = checked
            }
            Column {
                width: parent.width
                spacing: 4
                AlertEditorContactsHeader {
                    objectName: "alertsAlertContactsHeader"
                    width: parent.width
                    text: "Alert Contacts:"
                    enabled: !dialog.saving
                    onAddClicked: dialog.controller.addContact()
                }
                AlertsEditAlertContacts {
                    objectName: "alertsAlertContacts"
                    width: parent.width
                    removable: !dialog.saving
                    names: dialog.controller.contactNames
                    onRemoveClicked: row => dialog.controller.removeContact(row)
                }
            }
            AlertEditorDropDown {
                objectName: "alertsAlertDelay"
                width: parent.width
                heading: "Trigger Alert:"
                model: dialog.controller.delayLabels
                index: dialog.controller.delayIndex
                onChosen: index => dialog.controller.delayIndex = index
            }
            BvxOutlinedTextField {
                objectName: "alertsAlertMinutes"
                visible: dialog.controller.minutesShown
                width: parent.width
                label: "Time Threshold (minutes)"
                text: dialog.controller.minutes
                errorText: dialog.controller.minutesError
                input.validator: DigitsValidator {}
                input.inputMethodHints: Qt.ImhDigitsOnly
                onTextChanged: dialog.controller.minutes = text
            }
            AlertEditorRadioPair {
                objectName: "alertsAlertKind"
                heading: "Trigger On:"
                firstText: "Inactivity"
                secondText: "Threshold"
                firstChecked: !dialog.controller.thresholdKind
                onChosen: first => dialog.controller.thresholdKind = !first
            }
            Column {
                objectName: "alertsAlertThresholdBlock"
                visible: dialog.controller.thresholdKind
                width: parent.width
                spacing: 12

                AlertEditorRadioPair {
                    objectName: "alertsAlertComparison"
                    heading: "If value is:"
                    firstText: ">"
                    secondText: "<"
                    firstChecked: dialog.controller.greaterThan
                    onChosen: first => dialog.controller.greaterThan = first
                }
                RowLayout {
                    width: parent.width
                    spacing: 16
                    BvxOutlinedTextField {
                        objectName: "alertsAlertThreshold"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        label: "Threshold"
                        text: dialog.controller.threshold
                        errorText: dialog.controller.thresholdError
                        input.validator: DecimalValidator {}
                        input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                        onTextChanged: dialog.controller.threshold = text
                    }
                    BvxOutlinedTextField {
                        objectName: "alertsAlertHysteresis"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        label: "Hysteresis"
                        text: dialog.controller.hysteresis
                        errorText: dialog.controller.hysteresisError
                        input.validator: DecimalValidator {}
                        input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                        onTextChanged: dialog.controller.hysteresis = text
                    }
                }
            }
            AlertEditorMessage {
                objectName: "alertsAlertMessage"
                width: parent.width
                heading: "Message:"
                minimumLines: 4
                maximumLines: 10
                text: dialog.controller.message
                onTextChanged: dialog.controller.message = text
            }
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "alertsAlertClose"
            text: "Close"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "alertsAlertSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: {
                dialog.controller.save()
                body.revealFirstError()
            }
        }
    }
}
