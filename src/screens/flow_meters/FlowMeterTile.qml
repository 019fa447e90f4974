import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// One flow meter: a card with a column 170 px high, the name between fixed icons and a menu, then the
// location and the six flow totals. The icons show no data and the menu's entries only close it. The
// texts come from the page's tile model.
Item {
    id: tile
    objectName: "flowMeterTile"

    // The menu's entries, this tile's own.
    enum DeviceOptions { Settings, ShowTrends, SnoozeAlerts }

    required property int index
    required property string name
    required property var lines

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        objectName: "flowMeterCard"
        x: 4
        y: 4
        width: tile.width - 8
        height: column.height + 16
        radius: 4
        color: Theme.white
        border.color: Theme.grey300
        border.width: 1

        ColumnLayout {
            id: column
            objectName: "flowMeterColumn"
            x: 16
            y: 8
            width: card.width - 32
            height: 170
            spacing: 0

            RowLayout {
                id: header
                objectName: "flowMeterHeader"
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "flowMeterNfcIcon"
                    text: Glyphs.material("nfc")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 24
                    color: Theme.green
                }
                Item { Layout.preferredWidth: 4 }
                Text {
                    objectName: "flowMeterName"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    text: tile.name
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    font.pixelSize: 21
                    minimumPixelSize: 12
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    color: Theme.black
                }
                Label {
                    objectName: "flowMeterBatteryIcon"
                    text: Glyphs.material("battery_4_bar")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 24
                    color: Theme.green
                }
                Label {
                    objectName: "flowMeterSignalIcon"
                    text: Glyphs.material("signal_cellular_alt")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 24
                    color: Theme.blue
                }
                BvxIconButton {
                    objectName: "flowMeterMenuButton"
                    padding: 8
                    glyph: "more_vert"
                    font.pixelSize: 22
                    onClicked: menu.open()

                    Menu {
                        id: menu
                        objectName: "flowMeterMenu"
                        Repeater {
                            model: [
                                { option: FlowMeterTile.DeviceOptions.Settings, text: "Settings" },
                                { option: FlowMeterTile.DeviceOptions.ShowTrends, text: "View Trends" },
                                { option: FlowMeterTile.DeviceOptions.SnoozeAlerts, text: "Snooze Alerts" }
                            ]
                            // Choosing an entry closes the menu and does nothing else.
                            MenuItem {
                                required property var modelData
                                objectName: "flowMeterMenuEntry"
                                text: modelData.text
                            }
                        }
                    }
                }
            }

            Repeater {
                model: tile.lines
                Text {
                    required property string modelData
                    objectName: "flowMeterLine"
                    Layout.fillWidth: true
                    // The lines share the height under the header equally.
                    Layout.preferredHeight: (column.height - header.height) / 7
                    text: modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    font.pixelSize: 20
                    minimumPixelSize: 15
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    color: Theme.black
                }
            }
        }
    }
}
