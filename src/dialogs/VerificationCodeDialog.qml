import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Asks for the texted code. The field edits the screen's own code text; "Submit" signs in again with the
// screen's texts and is disabled while that attempt runs; the dialog shows no failures.
BvxDialog {
    id: dialog
    objectName: "verificationCodeDialog"

    required property VerificationCodeDialogController controller

    title: "Vertification Code"
    onOpened: codeField.input.forceActiveFocus()

    header: Label {
        objectName: "verificationCodeTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.fontFamily
        font.pixelSize: 22
        color: Theme.black
    }

    contentItem: BvxOutlinedTextField {
        id: codeField
        objectName: "verificationCodeField"
        implicitWidth: Math.min(400, dialog.maximumContentWidth)
        label: "Code"
        hint: "Please enter the verification code just texted to you."
        text: dialog.controller.code
        onTextChanged: dialog.controller.code = text
    }

    footer: DialogButtonBox {
        Button {
            objectName: "verificationCodeSubmit"
            text: "Submit"
            flat: true
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.blue
            // Not the accept role: a press must not close the dialog.
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            enabled: !dialog.controller.requesting
            onClicked: dialog.controller.submit()
        }
    }
}
