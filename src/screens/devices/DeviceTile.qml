import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// One entry of the devices list: a location header, or a device with its status, name and latest
// report time that opens into one card per channel.
Item {
    id: tile
    objectName: isLocationHeader ? "locationHeader_" + index : "deviceTile_" + index

    required property int index
    required property bool isLocationHeader
    required property string headerText
    required property string name
    required property int status
    required property string secondLine
    required property string detailText
    required property var channels
    required property bool expanded
    required property var openChannels
    property var controller

    // DeviceTileContent::Status
    readonly property bool snoozed: status === 0
    readonly property bool alarmed: status === 1

    implicitHeight: isLocationHeader ? headerCard.height + 8 : deviceColumn.implicitHeight + 8

    Rectangle {
        id: headerCard
        visible: tile.isLocationHeader
        x: 4; y: 4
        width: parent.width - 8
        height: 50
        radius: 4
        color: Theme.white
        border.color: Theme.grey300
        RowLayout {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6
            Label {
                objectName: "locationPin"
                text: Glyphs.material("location_on")
                font.family: Glyphs.materialFamily
                font.pixelSize: 30
                color: "#E95146"
            }
            Text {
                objectName: "locationHeaderText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: tile.headerText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                font.pixelSize: 21
                minimumPixelSize: 12
                font.family: Theme.fontFamily
            }
        }
    }

    Column {
        id: deviceColumn
        visible: !tile.isLocationHeader
        x: 4; y: 4
        width: parent.width - 8

        Rectangle {
            objectName: "deviceTitle"
            width: parent.width
            height: 75
            radius: 4
            color: Theme.white
            border.color: Theme.grey300

            MouseArea {
                objectName: "deviceExpander"
                anchors.fill: parent
                onClicked: tile.controller.tiles.setExpanded(tile.index, !tile.expanded)
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        objectName: "expandIcon"
                        text: Glyphs.material(tile.expanded ? "expand_less" : "expand_more")
                        font.family: Glyphs.materialFamily
                        font.pixelSize: 24
                    }
                    Label {
                        objectName: "statusIcon"
                        readonly property string kind: tile.snoozed ? "snooze" : (tile.alarmed ? "warning" : "check")
                        text: Glyphs.material(tile.snoozed ? "snooze" : (tile.alarmed ? "warning" : "check_circle"))
                        font.family: Glyphs.materialFamily
                        font.pixelSize: 30
                        color: tile.snoozed ? Theme.blue : (tile.alarmed ? Theme.red : Theme.green)
                    }
                    Item { Layout.preferredWidth: 12 }
                    Rectangle {
                        objectName: "nameBox"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 34
                        radius: 10
                        border.color: Theme.grey
                        border.width: 2
                        color: tile.alarmed ? Theme.red : Theme.green
                        Text {
                            objectName: "deviceName"
                            anchors.fill: parent
                            anchors.leftMargin: 5
                            anchors.rightMargin: 5
                            anchors.topMargin: 1
                            anchors.bottomMargin: 1
                            text: tile.name
                            textFormat: Text.PlainText
                            color: Theme.white
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            font.pixelSize: 21
                            minimumPixelSize: 12
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                        }
                    }
                    Item { Layout.preferredWidth: 9 }
                    Label {
                        text: Glyphs.material("signal_cellular_alt")
                        font.family: Glyphs.materialFamily
                        font.pixelSize: 24
                        color: Theme.blue
                    }
                    DeviceIconButton {
                        id: menuButton
                        objectName: "deviceMenuButton"
                        padding: 8
                        glyph: "more_vert"
                        font.pixelSize: 22
                        onClicked: deviceMenu.open()
                        Menu {
                            id: deviceMenu
                            objectName: "deviceMenu"
                            MenuItem {
                                objectName: "deviceInfoEntry"
                                text: "Device Info"
                                onTriggered: tile.controller.showDeviceInfo(tile.index)
                            }
                            MenuItem {
                                objectName: "snoozeAlertsEntry"
                                text: "Snooze Alerts"
                                onTriggered: tile.controller.snoozeAlerts(tile.index)
                            }
                        }
                    }
                }
                Text {
                    objectName: "deviceSecondLine"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    leftPadding: 24
                    text: tile.secondLine
                    textFormat: Text.PlainText
                    fontSizeMode: Text.Fit
                    font.pixelSize: 17
                    minimumPixelSize: 12
                    font.family: Theme.fontFamily
                }
            }
        }

        Loader {
            objectName: "deviceChannels"
            width: parent.width
            active: tile.expanded && !tile.isLocationHeader
            visible: active
            sourceComponent: Column {
                Rectangle {
                    width: parent.width
                    height: 30
                    color: Theme.white
                    border.color: Theme.grey300
                    Text {
                        objectName: "deviceDetail"
                        anchors.centerIn: parent
                        text: tile.detailText
                        textFormat: Text.PlainText
                        font.family: "Overpass"
                        font.pixelSize: 15
                        color: Theme.black
                    }
                }
                Repeater {
                    model: tile.channels
                    delegate: DeviceChannelCard {
                        required property int index
                        required property var modelData
                        objectName: "channelCard_" + index
                        width: parent.width
                        channel: modelData
                        channelIndex: index
                        tileIndex: tile.index
                        controller: tile.controller
                        open: tile.openChannels.indexOf(modelData.key) >= 0
                    }
                }
            }
        }
    }
}
