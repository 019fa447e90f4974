import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The series editor: Device, Channel and Color rows, each a label on the left and its control on the
// right. Everything it shows and changes goes through its TrendSeriesEditState.
GridLayout {
    id: editor

    required property TrendSeriesEditState seriesState

    columns: 2
    columnSpacing: 16
    rowSpacing: 8

    Label {
        text: "Device"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }
    ComboBox {
        id: deviceBox
        objectName: "seriesDeviceBox"
        Layout.fillWidth: true
        model: editor.seriesState.deviceNames
        currentIndex: editor.seriesState.deviceIndex
        enabled: editor.seriesState.hasDevices
        displayText: currentIndex < 0 ? "Select device for data source." : currentText
        onActivated: index => editor.seriesState.chooseDevice(index)
    }

    Label {
        text: "Channel"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }
    ComboBox {
        objectName: "seriesChannelBox"
        Layout.fillWidth: true
        model: editor.seriesState.channelNames
        currentIndex: editor.seriesState.channelIndex
        enabled: editor.seriesState.channelNames.length > 0
        displayText: currentIndex < 0 ? "Select channel for data source." : currentText
        onActivated: index => editor.seriesState.chooseChannel(index)
    }

    Label {
        text: "Color"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 48
        // A button, so that Tab reaches it and Space or Enter opens the picker.
        AbstractButton {
            id: colorButton
            objectName: "seriesColorButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            focusPolicy: Qt.StrongFocus
            readonly property color color: editor.seriesState.color
            onClicked: editor.seriesState.openColorPicker()
            background: Rectangle {
                radius: 20
                color: colorButton.color
                border.width: colorButton.visualFocus ? 3 : 0
                border.color: Theme.blue
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
