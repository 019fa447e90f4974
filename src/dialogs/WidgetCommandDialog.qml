import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// New setpoints for the writeable channels of one HMI widget: a spin box per numeric tag, a row of
// toggle buttons per multi-select tag. "Save" (Enter) posts the commands through the controller,
// "Cancel" (Escape) sends nothing; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "widgetCommandDialog"

    required property WidgetCommandDialogController controller

    header: Label {
        objectName: "widgetCommandTitle"
        padding: 24
        bottomPadding: 8
        text: dialog.controller.title
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 14
        color: Theme.black
    }

    Material.accent: Theme.blue

    mainButton: saveButton
    dismissButton: cancelButton
    // The first row's input, else Save.
    initialFocusItem: rowRepeater.count > 0 ? rowRepeater.itemAt(0).firstInput : null

    // A toggle among the row's options. Checkable, so Enter on it saves as elsewhere and Space presses
    // it; it takes the focus only by Tab (a click shows no frame), and shows a blue frame while it has it.
    component ToggleOption: AbstractButton {
        id: option
        property bool selected
        checkable: true
        checked: selected
        focusPolicy: Qt.TabFocus
        implicitWidth: Math.min(120, Math.max(40, optionText.implicitWidth + 16))
        implicitHeight: Math.min(40, Math.max(30, optionText.implicitHeight + 12))
        // A press would flip `checked` on its own; the selection is the controller's.
        onToggled: checked = Qt.binding(() => option.selected)
        background: Rectangle {
            radius: 5
            color: option.selected ? Theme.red : "transparent"
            border.width: 1
            border.color: option.selected ? Theme.red : Theme.grey

            Rectangle {
                objectName: "focusMark"
                anchors.fill: parent
                anchors.margins: -3
                visible: option.activeFocus
                color: "transparent"
                radius: 7
                border.width: 2
                border.color: Theme.blue
            }
        }
        contentItem: Text {
            id: optionText
            text: option.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: option.selected ? Theme.white : Theme.black
        }
    }

    contentItem: DialogScrollBody {
        objectName: "widgetCommandScroller"
        implicitWidth: 320
        maximumHeight: 500
        // Room for the first row's focus frames, which stand out of their toggles.
        topPadding: 4
        spacing: 0

        Repeater {
            id: rowRepeater
            model: dialog.controller
            delegate: Column {
                id: block
                required property int index
                required property string tagName
                required property bool toggle
                required property var options
                required property real minimum
                required property real maximum
                required property int decimals
                required property string units
                required property real value
                readonly property Item firstInput: toggle ? (optionRepeater.count > 0 ? optionRepeater.itemAt(0) : null)
                                                          : spinBox

                objectName: "commandRow_" + index
                width: parent.width

                Item { width: 300; height: 1 }
                RowLayout {
                    width: Math.max(300, parent.width)
                    spacing: 0
                    Text {
                        objectName: "commandTagName"
                        Layout.preferredWidth: 100
                        text: block.tagName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                        color: Theme.black
                    }
                    Item { Layout.fillWidth: true }
                    Row {
                        objectName: "commandToggles"
                        visible: block.toggle
                        Layout.preferredWidth: 150
                        spacing: 4
                        // By count, so an option stays the same item, and keeps the focus, when the
                        // choice changes.
                        Repeater {
                            id: optionRepeater
                            model: block.toggle ? block.options.length : 0
                            delegate: ToggleOption {
                                required property int index
                                objectName: "commandOption_" + index
                                text: block.options[index].label
                                selected: block.options[index].selected
                                onClicked: dialog.controller.chooseOption(block.index, index)
                            }
                        }
                    }
                    DecimalSpinBox {
                        id: spinBox
                        objectName: "commandSpinBox"
                        visible: !block.toggle
                        Layout.preferredWidth: 150
                        Layout.margins: 5
                        realFrom: block.minimum
                        realTo: block.maximum
                        decimals: block.decimals
                        suffix: block.units
                        realValue: block.value
                        onRealValueModified: value => dialog.controller.setValue(block.index, value)
                    }
                }
                Item { width: 1; height: 8 }
            }
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "widgetCommandCancel"
            text: "Cancel"
        }
        DialogActionButton {
            id: saveButton
            objectName: "widgetCommandSave"
            text: "Save"
            onClicked: {
                dialog.controller.save()
                dialog.close()
            }
        }
    }
}
