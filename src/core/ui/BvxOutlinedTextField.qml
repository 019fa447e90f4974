import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A text field with an outlined border and a label that floats onto the border once the field has focus
// or text. The hint shows while the field has focus and is empty; an error text, when set, shows in red
// under the field and colours the border. Giving the field the focus gives it to its text.
FocusScope {
    id: field

    property alias text: input.text
    property alias echoMode: input.echoMode
    property string label
    property string hint
    property string errorText
    readonly property alias input: input
    readonly property bool hasError: errorText !== ""

    signal accepted()

    implicitWidth: 280
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: field.width
        spacing: 4

        TextField {
            id: input
            objectName: "fieldInput"
            focus: true
            width: field.width
            implicitHeight: 56
            topInset: 0
            bottomInset: 0
            leftPadding: 16
            rightPadding: 16
            topPadding: 16
            bottomPadding: 16
            font.pixelSize: 16
            color: Theme.black87
            placeholderText: activeFocus ? field.hint : ""
            placeholderTextColor: Theme.grey600
            selectByMouse: true
            onAccepted: field.accepted()

            background: Rectangle {
                objectName: "fieldBorder"
                color: "transparent"
                radius: 4
                border.width: input.activeFocus ? 2 : 1
                border.color: field.hasError ? Theme.red : input.activeFocus ? Theme.blue : Theme.grey600
            }

            Label {
                id: floatingLabel
                objectName: "fieldLabel"
                readonly property bool floated: input.activeFocus || input.text.length > 0
                x: 12
                y: floated ? -height / 2 : (input.height - height) / 2
                leftPadding: 4
                rightPadding: 4
                text: field.label
                textFormat: Text.PlainText
                font.pixelSize: floated ? 12 : 16
                color: field.hasError ? Theme.red : input.activeFocus ? Theme.blue : Theme.grey600
                // Covers the border line under a floated label.
                background: Rectangle { color: floatingLabel.floated ? Theme.white : "transparent" }
            }
        }

        Label {
            objectName: "fieldError"
            visible: field.hasError
            width: field.width
            leftPadding: 16
            text: field.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.red
        }
    }
}
