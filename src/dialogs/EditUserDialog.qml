import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Edits a user. "Save" posts the edited copy through the controller and waits: the dialog closes when
// the service took it and otherwise stays, with the changes as made and the reason under the title; a
// required field left empty keeps it open with a red bar above it. "Change Password" drops the changes
// and opens the change-password dialog; "Cancel" sends nothing. A tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "editUserDialog"

    required property EditUserDialogController controller
    saveProgress: controller.progress

    title: "Edit User"

    header: Column {
        Row {
            width: parent.width
            padding: 24
            bottomPadding: 0
            spacing: 8

            Label {
                objectName: "editUserTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.title
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 22
                color: Theme.black
            }
            Rectangle {
                objectName: "editUserYouChip"
                visible: dialog.controller.self
                anchors.verticalCenter: parent.verticalCenter
                width: youText.implicitWidth + 16
                height: youText.implicitHeight + 6
                radius: height / 2
                color: "#C8E6C9" // green 100

                Label {
                    id: youText
                    objectName: "editUserYouText"
                    anchors.centerIn: parent
                    text: "You"
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "#2E7D32" // green 800
                }
            }
        }
        DialogSaveStatus {
            width: parent.width
            progress: dialog.controller.progress
        }
    }

    mainButton: saveButton
    dismissButton: cancelButton
    initialFocusItem: firstName

    contentItem: DialogScrollBody {
        objectName: "editUserScroller"
        implicitWidth: 500
        maximumHeight: 640
        spacing: 16

        Row {
            width: parent.width
            spacing: 16
            BvxOutlinedTextField {
                id: firstName
                objectName: "firstNameField"
                width: (parent.width - parent.spacing) / 2
                label: "First Name *"
                hint: "First Name"
                text: dialog.controller.firstName
                onTextChanged: dialog.controller.firstName = text
            }
            BvxOutlinedTextField {
                objectName: "lastNameField"
                width: (parent.width - parent.spacing) / 2
                label: "Last Name *"
                hint: "Last Name"
                text: dialog.controller.lastName
                onTextChanged: dialog.controller.lastName = text
            }
        }
        BvxOutlinedTextField {
            objectName: "userNameField"
            width: parent.width
            label: "Username *"
            hint: "Username"
            text: dialog.controller.userName
            onTextChanged: dialog.controller.userName = text
        }
        BvxOutlinedTextField {
            objectName: "emailField"
            width: parent.width
            label: "Email *"
            hint: "Email"
            input.inputMethodHints: Qt.ImhEmailCharactersOnly
            text: dialog.controller.email
            onTextChanged: dialog.controller.email = text
        }
        BvxOutlinedTextField {
            objectName: "mobilePhoneField"
            width: parent.width
            label: "Mobile Phone"
            hint: "Mobile Phone"
            input.inputMethodHints: Qt.ImhDialableCharactersOnly
            text: dialog.controller.mobilePhone
            onTextChanged: dialog.controller.mobilePhone = text
        }
        Button {
            id: changePassword
            objectName: "changePasswordButton"
            enabled: !dialog.saving
            flat: true
            font.capitalization: Font.MixedCase
            font.family: Theme.fontFamily
            Material.foreground: Theme.blue
            contentItem: Row {
                spacing: 8
                Label {
                    objectName: "changePasswordIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Glyphs.material("lock")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 18
                    color: Theme.blue
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Change Password"
                    font: changePassword.font
                    color: Theme.blue
                }
            }
            background: Rectangle {
                implicitHeight: 40
                radius: 4
                color: changePassword.down ? "#1A2196F3" : "transparent"
                border.width: 1
                border.color: Theme.grey300

                Rectangle {
                    objectName: "focusMark"
                    anchors.fill: parent
                    visible: changePassword.visualFocus
                    radius: 4
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.blue
                }
            }
            onClicked: {
                dialog.controller.changePassword()
                dialog.close()
            }
        }
        UserDialogRolesSection {
            objectName: "rolesSection"
            visible: dialog.controller.rolesShown
            width: parent.width
            roles: dialog.controller.roles
            rolesEnabled: dialog.controller.canEditRoles
            forcePasswordReset: dialog.controller.forcePasswordReset
            twoFactorEnabled: dialog.controller.twoFactorEnabled
            resetSubtitle: "User must change password on next login"
            onRoleToggled: (row, ticked) => dialog.controller.setRoleTicked(row, ticked)
            onForcePasswordResetToggled: on => dialog.controller.forcePasswordReset = on
            onTwoFactorToggled: on => dialog.controller.twoFactorEnabled = on
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "editUserCancel"
            text: "Cancel"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "editUserSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
