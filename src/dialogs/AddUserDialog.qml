import QtQuick
import QtQuick.Controls
import Brenvox

// Collects a new user. "Save" posts it through the controller and waits: the dialog closes when the
// service took it and otherwise stays, with everything as typed and the reason under the title; a
// required field left empty keeps it open with a red bar above it. "Cancel" sends nothing. A tap outside
// does nothing.
BvxDialog {
    id: dialog
    objectName: "addUserDialog"

    required property AddUserDialogController controller
    saveProgress: controller.progress

    title: "Add User"
    // Whatever was typed, the password above all, goes with the dialog.
    onClosed: {
        for (const field of [firstName, lastName, userName, email, password, mobilePhone])
            field.text = ""
        controller.clearPasswords()
    }

    header: Column {
        Label {
            objectName: "addUserTitle"
            width: parent.width
            text: dialog.title
            textFormat: Text.PlainText
            padding: 24
            bottomPadding: 0
            font.family: Theme.fontFamily
            font.pixelSize: 22
            color: Theme.black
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
        objectName: "addUserScroller"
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
                onTextChanged: dialog.controller.firstName = text
            }
            BvxOutlinedTextField {
                id: lastName
                objectName: "lastNameField"
                width: (parent.width - parent.spacing) / 2
                label: "Last Name *"
                hint: "Last Name"
                onTextChanged: dialog.controller.lastName = text
            }
        }
        BvxOutlinedTextField {
            id: userName
            objectName: "userNameField"
            width: parent.width
            label: "Username *"
            hint: "Username"
            onTextChanged: dialog.controller.userName = text
        }
        BvxOutlinedTextField {
            id: email
            objectName: "emailField"
            width: parent.width
            label: "Email *"
            hint: "Email"
            input.inputMethodHints: Qt.ImhEmailCharactersOnly
            onTextChanged: dialog.controller.email = text
        }
        BvxOutlinedTextField {
            id: password
            objectName: "passwordField"
            width: parent.width
            label: "Password *"
            hint: "Password"
            echoMode: TextInput.Password
            onTextChanged: dialog.controller.password = text
        }
        BvxOutlinedTextField {
            id: mobilePhone
            objectName: "mobilePhoneField"
            width: parent.width
            label: "Mobile Phone"
            hint: "Mobile Phone"
            input.inputMethodHints: Qt.ImhDialableCharactersOnly
            onTextChanged: dialog.controller.mobilePhone = text
        }
        UserDialogRolesSection {
            objectName: "rolesSection"
            width: parent.width
            roles: dialog.controller.roles
            forcePasswordReset: dialog.controller.forcePasswordReset
            twoFactorEnabled: dialog.controller.twoFactorEnabled
            resetSubtitle: "User must change password on first login"
            onRoleToggled: (row, ticked) => dialog.controller.roles.setTicked(row, ticked)
            onForcePasswordResetToggled: on => dialog.controller.forcePasswordReset = on
            onTwoFactorToggled: on => dialog.controller.twoFactorEnabled = on
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "addUserCancel"
            text: "Cancel"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "addUserSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
