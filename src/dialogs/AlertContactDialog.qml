import QtQuick
import QtQuick.Controls
import Brenvox

// Adds or edits an alert contact: three outlined fields, "Close" changing nothing and "Save" posting the
// texts as typed through the controller. Save waits for the service: the dialog closes when the contact
// was saved and otherwise stays, with the texts as typed and the reason under the title. A tap outside
// does nothing.
BvxDialog {
    id: dialog
    objectName: "alertContactDialog"

    required property AlertContactDialogController controller
    saveProgress: controller.progress

    title: controller.title

    header: Column {
        Label {
            objectName: "alertContactTitle"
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
    dismissButton: closeButton
    initialFocusItem: nameField

    contentItem: DialogScrollBody {
        objectName: "alertContactScroller"
        implicitWidth: 400

        BvxOutlinedTextField {
            id: nameField
            objectName: "contactNameField"
            width: parent.width
            label: "Contact Name"
            hint: "Contact Name"
            // Starts with the contact's text; a binding would fight the typing.
            Component.onCompleted: text = dialog.controller.name
            onTextChanged: dialog.controller.name = text
        }
        BvxOutlinedTextField {
            objectName: "contactEmailField"
            width: parent.width
            label: "Contact Email"
            hint: "Contact Email"
            Component.onCompleted: text = dialog.controller.email
            input.inputMethodHints: Qt.ImhEmailCharactersOnly
            onTextChanged: dialog.controller.email = text
        }
        BvxOutlinedTextField {
            objectName: "contactCellField"
            width: parent.width
            label: "Contact Cell"
            hint: "Contact Cell"
            Component.onCompleted: text = dialog.controller.cell
            input.inputMethodHints: Qt.ImhDialableCharactersOnly
            onTextChanged: dialog.controller.cell = text
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "alertContactClose"
            enabled: !dialog.saving
        }
        DialogActionButton {
            id: saveButton
            objectName: "alertContactSave"
            text: "Save"
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
