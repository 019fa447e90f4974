import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// New setpoints for the writeable channels of one HMI widget: a spin box per numeric tag, a row of
// toggle buttons per multi-select tag. "Save" posts the commands through the controller, "Cancel" sends
// nothing; a tap outside does nothing.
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

    component ToggleOption: AbstractButton {
        id: option
        property bool selected
        implicitWidth: Math.min(120, Math.max(40, optionText.implicitWidth + 16))
        implicitHeight: Math.min(40, Math.max(30, optionText.implicitHeight + 12))
        background: Rectangle {
            radius: 5
            color: option.selected ? Theme.red : "transparent"
            border.width: 1
            border.color: option.selected ? Theme.red : Theme.grey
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

    contentItem: Flickable {
        objectName: "widgetCommandScroller"
        implicitWidth: rows.implicitWidth
        implicitHeight: Math.min(500, rows.implicitHeight)
        contentWidth: width
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: rows
            width: Math.max(parent.width, implicitWidth)

            Repeater {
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

                    objectName: "commandRow_" + index

                    Item { width: 300; height: 1 }
                    RowLayout {
                        width: Math.max(300, implicitWidth)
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
                            Repeater {
                                model: block.toggle ? block.options : []
                                delegate: ToggleOption {
                                    required property int index
                                    required property var modelData
                                    objectName: "commandOption_" + index
                                    text: modelData.label
                                    selected: modelData.selected
                                    onClicked: dialog.controller.chooseOption(block.index, index)
                                }
                            }
                        }
                        DecimalSpinBox {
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
    }

    footer: DialogButtonBox {
        DialogCloseButton {
            objectName: "widgetCommandCancel"
            text: "Cancel"
        }
        Button {
            objectName: "widgetCommandSave"
            text: "Save"
            flat: true
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.blue
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: {
                dialog.controller.save()
                dialog.close()
            }
        }
    }
}
