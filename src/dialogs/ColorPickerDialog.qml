import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Picks a colour among the Material primary swatches. A tap takes effect at once; "CANCEL" and
// "SUBMIT" only close the dialog, and so does a tap outside it.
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

    contentItem: Flickable {
        objectName: "colorPickerScroller"
        // Five circles to a row.
        implicitWidth: Math.min(5 * swatches.circleSize + 4 * swatches.spacing, dialog.maximumContentWidth)
        implicitHeight: swatches.height
        contentWidth: width
        contentHeight: swatches.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColorSwatchPicker {
            id: swatches
            objectName: "colorSwatchPicker"
            width: parent.width
            color: dialog.controller.color
            onPicked: swatch => dialog.controller.pickSwatch(swatch)
        }
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "colorPickerCancel"
            text: "CANCEL"
        }
        DialogCloseButton {
            objectName: "colorPickerSubmit"
            text: "SUBMIT"
        }
    }
}
