import QtQuick
import QtQuick.Controls
import Brenvox

// Picks a colour among the Material primary swatches. A tap (or Space on a swatch) takes effect at once;
// "CANCEL" (Escape) and "SUBMIT" (Enter) only close the dialog, and so does a tap outside it.
BvxDialog {
    id: dialog
    objectName: "colorPickerDialog"

    required property ColorPickerDialogController controller

    title: "Color picker"

    header: Label {
        objectName: "colorPickerTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.fontFamily
        font.pixelSize: 22
        color: Theme.black
    }

    mainButton: submitButton
    dismissButton: cancelButton
    initialFocusItem: swatches.firstSwatch

    contentItem: DialogScrollBody {
        objectName: "colorPickerScroller"
        // Five circles to a row, and room for their focus rings.
        implicitWidth: Math.min(5 * swatches.circleSize + 4 * swatches.spacing + 8, dialog.maximumContentWidth)
        topPadding: 4
        bottomPadding: 4

        ColorSwatchPicker {
            id: swatches
            objectName: "colorSwatchPicker"
            x: 4
            width: parent.width - 8
            color: dialog.controller.color
            onPicked: swatch => dialog.controller.pickSwatch(swatch)
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "colorPickerCancel"
            text: "CANCEL"
        }
        DialogCloseButton {
            id: submitButton
            objectName: "colorPickerSubmit"
            text: "SUBMIT"
        }
    }
}
