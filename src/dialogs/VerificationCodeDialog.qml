import QtQuick
import QtQuick.Controls
import Brenvox

// Asks for the texted code. The field edits the screen's own code text; "Submit" signs in again with the
// screen's texts and is disabled while that attempt runs; the dialog shows no failures.
BvxDialog {
    id: dialog
    objectName: "verificationCodeDialog"

    required property VerificationCodeDialogController controller

    title: "Vertification Code"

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

    // Enter in the field submits; there is no dismissing button, so Escape does nothing (a tap outside
    // closes it).
    mainButton: submitButton
    initialFocusItem: codeField

    contentItem: DialogScrollBody {
        objectName: "verificationCodeScroller"
        implicitWidth: Math.min(400, dialog.maximumContentWidth)

        BvxOutlinedTextField {
            id: codeField
            objectName: "verificationCodeField"
            width: parent.width
            label: "Code"
            hint: "Please enter the verification code just texted to you."
            text: dialog.controller.code
            onTextChanged: dialog.controller.code = text
        }
    }

    footer: DialogActionRow {
        DialogActionButton {
            id: submitButton
            objectName: "verificationCodeSubmit"
            text: "Submit"
            enabled: !dialog.controller.requesting
            onClicked: dialog.controller.submit()
        }
    }
}
