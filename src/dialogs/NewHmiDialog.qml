import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// Asks for the title, icon and roles of a new HMI. "Create" and "Cancel" post to the HMI state holder
// through the controller, then close the dialog; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "newHmiDialog"

    required property NewHmiDialogController controller

    padding: 24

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
            indicator: Label {
                x: combo.width - width - 4
                anchors.verticalCenter: parent.verticalCenter
                text: Glyphs.material("arrow_drop_down")
                font.family: Glyphs.materialFamily
                font.pixelSize: 24
                color: combo.enabled ? Theme.black87 : Theme.grey
            }
            background: Item {
                implicitHeight: 40
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.grey
                }
            }
        }
    }

    contentItem: Flickable {
        objectName: "newHmiScroller"
        implicitWidth: 500
        implicitHeight: Math.min(800, content.implicitHeight)
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: parent.width
            spacing: 16

            Label {
                objectName: "newHmiTitle"
                text: "Create New HMI"
                font.family: Theme.fontFamily
                font.pixelSize: 24
                color: Theme.black
            }
            BvxOutlinedTextField {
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
                currentIndex: indexOfValue(dialog.controller.iconName)
                onActivated: index => dialog.controller.iconName = valueAt(index)
                contentItem: Row {
                    leftPadding: 12
                    spacing: 12
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Glyphs.fontAwesomeByName(dialog.controller.iconName)
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: Glyphs.fontAwesomeWeightByName(dialog.controller.iconName)
                        font.pixelSize: 18
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: iconMenu.displayText
                        font.pixelSize: 16
                    }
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
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "newHmiCancel"
            text: "Cancel"
            onClicked: dialog.controller.cancel()
        }
        Button {
            objectName: "newHmiCreate"
            text: "Create"
            flat: true
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.blue
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: {
                dialog.controller.create()
                dialog.close()
            }
        }
    }
}
