import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

    contentItem: Flickable {
        objectName: "alertContactScroller"
        implicitWidth: 400
        implicitHeight: content.implicitHeight
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: parent.width
            topPadding: 8
            spacing: 12

            BvxOutlinedTextField {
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
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "alertContactClose"
            enabled: !dialog.saving
        }
        Button {
            objectName: "alertContactSave"
            text: "Save"
            flat: true
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.blue
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            enabled: !dialog.saving
            onClicked: dialog.controller.save()
        }
    }
}
