import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// One widget's title, device and tags (an LED's bitmask, inversion and type too), on the controller's
// working values. "Create"/"Save" (Enter) writes the widget and closes, unless the bitmask is refused;
// "Cancel" (Escape) closes; a tap outside does nothing.
BvxDialog {
    id: dialog
    objectName: "widgetConfigDialog"

    required property WidgetConfigDialogController controller

    padding: 24
    Material.accent: Theme.blue

    mainButton: acceptButton
    dismissButton: cancelButton
    initialFocusItem: titleField

    component FieldLabel: Label {
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 14
        color: Theme.black87
    }

    // The blue frame of a header or a check box that has the keyboard focus.
    component FocusFrame: Rectangle {
        property Item target
        objectName: "focusMark"
        anchors.fill: parent
        visible: target !== null && target.visualFocus
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.blue
    }

    component DropDown: ComboBox {
        id: box
        flat: true
        // The service's names, shown as they are.
        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "dropDownEntry_" + index
            width: box.width
            highlighted: box.highlightedIndex === index
            contentItem: Label {
                text: entry.modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
            }
        }
        indicator: Label {
            x: box.width - width - 4
            anchors.verticalCenter: parent.verticalCenter
            text: Glyphs.material("arrow_drop_down")
            font.family: Glyphs.materialFamily
            font.pixelSize: 24
            color: box.enabled ? Theme.black87 : Theme.grey
        }
        // The underline thickens in blue while the box has the keyboard focus.
        background: Item {
            implicitHeight: 40
            Rectangle {
                objectName: "focusMark"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: box.activeFocus ? 2 : 1
                color: box.activeFocus ? Theme.blue : Theme.grey
            }
        }
    }

    contentItem: DialogScrollBody {
        id: body
        objectName: "widgetConfigScroller"
        // The content's 600, and the scroll bar's strip beside it.
        implicitWidth: 600 + (overflowing ? ScrollBar.vertical.width + 4 : 0)
        maximumHeight: 560
        topPadding: 0
        spacing: 8

        Item { width: 600; height: 1 }
        Label {
            objectName: "widgetConfigHeading"
            text: "Config HMI Widget 1"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 20
            color: Theme.black
        }
        Column {
            width: parent.width
            FieldLabel {
                text: "Title"
                font.pixelSize: 12
                color: Theme.grey600
            }
            TextField {
                id: titleField
                objectName: "widgetConfigTitleField"
                width: parent.width
                text: dialog.controller.title
                font.pixelSize: 16
                selectByMouse: true
                onTextEdited: dialog.controller.title = text
            }
        }

        BvxOutlinedTextField {
            objectName: "widgetConfigBitmaskField"
            visible: dialog.controller.isLed
            width: parent.width
            label: "Bitmask"
            hint: "Bitmask"
            text: dialog.controller.bitmaskText
            errorText: dialog.controller.bitmaskError
            onTextChanged: dialog.controller.bitmaskText = text
        }
        RowLayout {
            objectName: "widgetConfigLedRow"
            visible: dialog.controller.isLed
            width: parent.width
            FieldLabel { text: "Inverted?" }
            CheckBox {
                id: invertedBox
                objectName: "widgetConfigInverted"
                checked: dialog.controller.inverted
                onToggled: dialog.controller.inverted = checked
                FocusFrame { target: invertedBox }
            }
            Item { Layout.fillWidth: true }
            DropDown {
                objectName: "widgetConfigLedType"
                Layout.preferredWidth: 160
                model: dialog.controller.ledTypes
                currentIndex: dialog.controller.ledTypes.indexOf(dialog.controller.ledType)
                onActivated: index => dialog.controller.ledType = dialog.controller.ledTypes[index]
            }
        }

        RowLayout {
            objectName: "widgetConfigDeviceRow"
            visible: dialog.controller.dataDriven
            width: parent.width
            FieldLabel { text: "Device" }
            Item { Layout.fillWidth: true }
            DropDown {
                objectName: "widgetConfigDevice"
                Layout.preferredWidth: 300
                model: dialog.controller.deviceNames
                currentIndex: dialog.controller.deviceIndex
                displayText: dialog.controller.deviceName
                onActivated: index => dialog.controller.chooseDevice(index)
            }
        }

        Column {
            objectName: "widgetConfigTags"
            visible: dialog.controller.dataDriven && dialog.controller.channelNames.length > 0
            width: parent.width

            Label {
                objectName: "widgetConfigTagsHeading"
                text: "Tags:"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.bold: true
                color: Theme.black
            }

            Repeater {
                model: dialog.controller.tags
                delegate: Column {
                    id: tile
                    required property int index
                    required property string defaultName
                    required property bool tagEnabled
                    required property int channelIndex
                    required property string tagName
                    required property real rangeMin
                    required property real rangeMax
                    required property string units
                    property bool expanded: false

                    objectName: "tagTile_" + index
                    width: parent.width

                    ItemDelegate {
                        id: tileHeader
                        objectName: "tagTileHeader"
                        width: parent.width
                        // Tab reaches it, so the tile opens from the keyboard too.
                        focusPolicy: Qt.StrongFocus
                        onClicked: tile.expanded = !tile.expanded
                        FocusFrame { target: tileHeader }
                        contentItem: RowLayout {
                            Label {
                                objectName: "tagTileTitle"
                                Layout.fillWidth: true
                                text: tile.defaultName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: 16
                                color: Theme.black87
                            }
                            Label {
                                text: Glyphs.material(tile.expanded ? "expand_less" : "expand_more")
                                font.family: Glyphs.materialFamily
                                font.pixelSize: 24
                                color: Theme.grey600
                            }
                        }
                    }

                    Column {
                        objectName: "tagTileBody"
                        visible: tile.expanded
                        width: parent.width
                        leftPadding: 16
                        rightPadding: 16
                        bottomPadding: 8
                        spacing: 4

                        readonly property real rowWidth: width - leftPadding - rightPadding

                        RowLayout {
                            width: parent.rowWidth
                            FieldLabel { text: "Enabled?" }
                            Item { Layout.fillWidth: true }
                            CheckBox {
                                id: enabledBox
                                objectName: "tagEnabled"
                                checked: tile.tagEnabled
                                onToggled: dialog.controller.setTagEnabled(tile.index, checked)
                                FocusFrame { target: enabledBox }
                            }
                        }
                        RowLayout {
                            visible: tile.tagEnabled
                            width: parent.rowWidth
                            FieldLabel { text: "Channel" }
                            Item { Layout.fillWidth: true }
                            DropDown {
                                objectName: "tagChannel"
                                Layout.preferredWidth: 300
                                model: dialog.controller.channelNames
                                currentIndex: tile.channelIndex
                                displayText: tile.tagName
                                onActivated: index => dialog.controller.chooseChannel(tile.index, index)
                            }
                        }
                        RowLayout {
                            visible: tile.tagEnabled && !dialog.controller.isLed
                            width: parent.rowWidth
                            FieldLabel { text: "Range Min" }
                            Item { Layout.fillWidth: true }
                            DecimalSpinBox {
                                objectName: "tagRangeMin"
                                Layout.preferredWidth: 150
                                realFrom: -dialog.controller.tags.rangeLimit
                                realTo: tile.rangeMax
                                realValue: tile.rangeMin
                                onRealValueModified: value => dialog.controller.tags.setRangeMin(tile.index, value)
                            }
                        }
                        RowLayout {
                            visible: tile.tagEnabled && !dialog.controller.isLed
                            width: parent.rowWidth
                            FieldLabel { text: "Range Max" }
                            Item { Layout.fillWidth: true }
                            DecimalSpinBox {
                                objectName: "tagRangeMax"
                                Layout.preferredWidth: 150
                                realFrom: tile.rangeMin
                                realTo: dialog.controller.tags.rangeLimit
                                realValue: tile.rangeMax
                                onRealValueModified: value => dialog.controller.tags.setRangeMax(tile.index, value)
                            }
                        }
                        RowLayout {
                            visible: tile.tagEnabled && !dialog.controller.isLed
                            width: parent.rowWidth
                            FieldLabel { text: "Units" }
                            Item { Layout.fillWidth: true }
                            TextField {
                                objectName: "tagUnits"
                                Layout.preferredWidth: 300
                                text: tile.units
                                selectByMouse: true
                                onTextEdited: dialog.controller.tags.setUnits(tile.index, text)
                            }
                        }
                    }
                }
            }
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "widgetConfigCancel"
            text: "Cancel"
            onClicked: dialog.controller.cancel()
        }
        DialogActionButton {
            id: acceptButton
            objectName: "widgetConfigAccept"
            text: dialog.controller.acceptText
            onClicked: {
                if (dialog.controller.accept())
                    dialog.close()
                else
                    body.revealFirstError()
            }
        }
    }
}
