import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Sets a new password. "Change Password" posts it through the controller and waits: the dialog closes
// when the service took it and otherwise stays, with the passwords as typed and the reason under the
// title; a failed check keeps it open with a red bar above it. "Cancel" sends nothing. A tap outside does
// nothing. Every text typed goes when the dialog closes.
BvxDialog {
    id: dialog
    objectName: "changePasswordDialog"

    required property ChangePasswordDialogController controller
    saveProgress: controller.progress

    title: controller.title
    onClosed: {
        for (const field of [currentField, newField, confirmField])
            field.text = ""
        controller.clearPasswords()
    }

    // An outlined password field that ends with its eye button.
    component PasswordField: BvxOutlinedTextField {
        id: field
        property bool hidden: true
        signal eyeClicked()

        width: parent.width
        echoMode: hidden ? TextInput.Password : TextInput.Normal
        input.rightPadding: 48

        ToolButton {
            id: eye
            objectName: "eyeButton"
            anchors.right: parent.right
            anchors.rightMargin: 4
            y: (field.input.height - height) / 2
            // Open while hidden: pressing it shows the text.
            text: Glyphs.material(field.hidden ? "visibility" : "visibility_off")
            font.family: Glyphs.materialFamily
            font.pixelSize: 22
            // The style writes tool buttons in capitals, and the font draws an icon only for its
            // lower-case name.
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.grey600
            onClicked: field.eyeClicked()

            Rectangle {
                objectName: "focusMark"
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: width / 2
                visible: eye.visualFocus
                color: "transparent"
                border.width: 2
                border.color: Theme.blue
            }
        }
    }

    header: Column {
        Label {
            objectName: "changePasswordTitle"
            width: parent.width
            text: dialog.title
            textFormat: Text.PlainText
            padding: 24
            bottomPadding: 0
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: 22
            color: Theme.black
        }
        DialogSaveStatus {
            width: parent.width
            progress: dialog.controller.progress
        }
    }

    mainButton: submitButton
    dismissButton: cancelButton
    initialFocusItem: dialog.controller.self ? currentField : newField

    contentItem: DialogScrollBody {
        objectName: "changePasswordScroller"
        implicitWidth: 460
        maximumHeight: 560
        spacing: 16

        PasswordField {
            id: currentField
            objectName: "currentPasswordField"
            visible: dialog.controller.self
            label: "Current Password *"
            hint: "Enter your current password"
            hidden: dialog.controller.currentHidden
            onTextChanged: dialog.controller.currentPassword = text
            onEyeClicked: dialog.controller.toggleHidden(ChangePasswordDialogController.Current)
        }
        Rectangle {
            objectName: "administratorNote"
            visible: !dialog.controller.self
            width: parent.width
            height: note.implicitHeight + 24
            radius: 8
            color: "#E3F2FD" // blue 50
            border.color: "#90CAF9" // blue 200

            Row {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Label {
                    id: infoIcon
                    objectName: "administratorNoteIcon"
                    text: Glyphs.material("info")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 22
                    color: Theme.blue700
                }
                Label {
                    id: note
                    objectName: "administratorNoteText"
                    width: parent.width - infoIcon.width - parent.spacing
                    text: "As an administrator, you can set a new password without knowing the current one."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: "#0D47A1" // blue 900
                }
            }
        }
        PasswordField {
            id: newField
            objectName: "newPasswordField"
            label: "New Password *"
            hint: "Enter new password"
            hidden: dialog.controller.newHidden
            onTextChanged: dialog.controller.newPassword = text
            onEyeClicked: dialog.controller.toggleHidden(ChangePasswordDialogController.New)
        }
        PasswordField {
            id: confirmField
            objectName: "confirmPasswordField"
            label: "Confirm New Password *"
            hint: "Confirm new password"
            hidden: dialog.controller.confirmHidden
            onTextChanged: dialog.controller.confirmPassword = text
            onEyeClicked: dialog.controller.toggleHidden(ChangePasswordDialogController.Confirm)
        }
        Column {
            spacing: 4
            Label {
                objectName: "requirementsTitle"
                text: "Password requirements:"
                font.family: Theme.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.grey600
            }
            Label {
                objectName: "requirementsText"
                text: "  - At least 8 characters"
                font.family: Theme.fontFamily
                font.pixelSize: 11
                color: Theme.grey600
            }
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "changePasswordCancel"
            text: "Cancel"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: submitButton
            objectName: "changePasswordSubmit"
            text: "Change Password"
            enabled: !dialog.saving
            onClicked: dialog.controller.submit()
        }
    }
}
