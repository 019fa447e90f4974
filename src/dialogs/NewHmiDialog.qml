import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// Asks for the title, icon and roles of a new HMI. "Cancel" and "Create" (Escape and Enter) post to the
// HMI state holder through the controller, then close the dialog; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "newHmiDialog"

    required property NewHmiDialogController controller

    padding: 24
    Material.accent: Theme.blue

    mainButton: createButton
    dismissButton: cancelButton
    initialFocusItem: titleField

    component RoleRow: Row {
        id: row
        property string label
        property string value
        property string rowName
        signal chosen(string name)

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: Theme.black87
        }
        ComboBox {
            id: combo
            objectName: row.rowName
            width: 200
            model: dialog.controller.roleNames
            enabled: count > 0
            currentIndex: Math.max(0, dialog.controller.roleNames.indexOf(row.value))
            displayText: row.value
            onActivated: index => row.chosen(dialog.controller.roleNames[index])
            flat: true
            // Role names are the service's: shown as they are, never as markup.
            contentItem: Text {
                objectName: "roleShown"
                leftPadding: 8
                rightPadding: combo.indicator.width + 8
                verticalAlignment: Text.AlignVCenter
                text: combo.displayText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                color: combo.enabled ? Theme.black87 : Theme.grey
            }
            delegate: ItemDelegate {
                id: roleChoice
                required property var modelData
                required property int index
                objectName: "roleChoice_" + index
                width: combo.width
                highlighted: combo.highlightedIndex === index
                contentItem: Text {
                    text: roleChoice.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 16
                    color: Theme.black87
                }
            }
            indicator: Label {
                x: combo.width - width - 4
                anchors.verticalCenter: parent.verticalCenter
                text: Glyphs.material("arrow_drop_down")
                font.family: Glyphs.materialFamily
                font.pixelSize: 24
                color: combo.enabled ? Theme.black87 : Theme.grey
            }
            // The underline thickens in blue while the box has the keyboard focus.
            background: Item {
                implicitHeight: 40
                Rectangle {
                    objectName: "focusMark"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: combo.activeFocus ? 2 : 1
                    color: combo.activeFocus ? Theme.blue : Theme.grey
                }
            }
        }
    }

    contentItem: DialogScrollBody {
        objectName: "newHmiScroller"
        implicitWidth: 500
        maximumHeight: 800
        topPadding: 0
        spacing: 16

        Label {
            objectName: "newHmiTitle"
            text: "Create New HMI"
            font.family: Theme.fontFamily
            font.pixelSize: 24
            color: Theme.black
        }
        BvxOutlinedTextField {
            id: titleField
            objectName: "newHmiTitleField"
            width: parent.width
            label: "Title"
            text: dialog.controller.title
            onTextChanged: dialog.controller.title = text
        }
        Label {
            text: "HMI Icon:"
            font.pixelSize: 16
            color: Theme.black87
        }
        ComboBox {
            id: iconMenu
            objectName: "newHmiIconMenu"
            width: parent.width
            model: dialog.controller.iconChoices
            textRole: "label"
            valueRole: "value"
            // From the controller, not the box's own look-up: that has no index before its model is read.
            currentIndex: dialog.controller.iconIndex
            displayText: dialog.controller.iconLabel
            onActivated: index => dialog.controller.iconName = dialog.controller.iconChoices[index].value
            contentItem: Row {
                leftPadding: 12
                spacing: 12
                Label {
                    objectName: "newHmiIconGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Glyphs.fontAwesomeByName(dialog.controller.iconName)
                    textFormat: Text.PlainText
                    font.family: Glyphs.fontAwesomeFamily
                    font.weight: Glyphs.fontAwesomeWeightByName(dialog.controller.iconName)
                    font.pixelSize: 18
                }
                Label {
                    objectName: "newHmiIconLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: dialog.controller.iconLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: Theme.black87
                }
            }
            Rectangle {
                objectName: "focusMark"
                anchors.fill: parent
                visible: iconMenu.visualFocus
                color: "transparent"
                radius: 4
                border.width: 2
                border.color: Theme.blue
            }
            delegate: ItemDelegate {
                id: choice
                required property var modelData
                required property int index
                objectName: "newHmiIconChoice_" + index
                width: iconMenu.width
                contentItem: Row {
                    spacing: 12
                    Label {
                        width: 24
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: Glyphs.fontAwesomeByName(choice.modelData.value)
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: Glyphs.fontAwesomeWeightByName(choice.modelData.value)
                        font.pixelSize: 18
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                    }
                }
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "HMI Permissions:"
            font.family: Theme.fontFamily
            font.pixelSize: 20
            color: Theme.black
        }
        RoleRow {
            label: "View Role:"
            rowName: "newHmiViewRole"
            value: dialog.controller.viewRoleName
            onChosen: name => dialog.controller.viewRoleName = name
        }
        RoleRow {
            label: "Edit Role:"
            rowName: "newHmiEditRole"
            value: dialog.controller.editRoleName
            onChosen: name => dialog.controller.editRoleName = name
        }
        RoleRow {
            label: "Send Command:"
            rowName: "newHmiSendCommandRole"
            value: dialog.controller.sendCommandRoleName
            onChosen: name => dialog.controller.sendCommandRoleName = name
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "newHmiCancel"
            text: "Cancel"
            onClicked: dialog.controller.cancel()
        }
        DialogActionButton {
            id: createButton
            objectName: "newHmiCreate"
            text: "Create"
            onClicked: {
                dialog.controller.create()
                dialog.close()
            }
        }
    }
}
