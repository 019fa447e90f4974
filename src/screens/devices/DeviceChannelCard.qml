import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// One channel of an open device tile: its gauge with the latest value, its label and buttons, and,
// when it has alert definitions, their rows under an expander.
Rectangle {
    id: card
    property var channel
    property int channelIndex
    property int tileIndex
    property var controller
    property bool open: false
    readonly property bool hasAlertRows: card.channel.alertRows.length > 0

    implicitHeight: content.implicitHeight
    color: Theme.white
    border.color: Theme.grey300

    Column {
        id: content
        width: parent.width

        RowLayout {
            width: parent.width
            height: 75
            spacing: 0

            Label {
                objectName: "channelExpander"
                visible: card.hasAlertRows
                Layout.preferredWidth: 35
                text: Glyphs.material(card.open ? "expand_less" : "expand_more")
                font.family: Glyphs.materialFamily
                font.pixelSize: 24
                MouseArea {
                    anchors.fill: parent
                    onClicked: card.controller.tiles.setChannelExpanded(card.tileIndex, card.channel.key, !card.open)
                }
            }
            Item {
                visible: !card.hasAlertRows
                Layout.preferredWidth: 35
                Layout.preferredHeight: 60
            }

            Item {
                objectName: "gaugeBox"
                Layout.preferredWidth: 75
                Layout.preferredHeight: 75
                DeviceChannelGauge {
                    id: reading
                    centre: card.channel.centre
                    valueText: card.channel.valueText
                }
                BvxRadialGauge {
                    objectName: "channelGauge"
                    // The pointer reaches 7.5 px past the axis, more than the box holds: the circle sits
                    // just below the middle, so that the pointer overhangs the card by as little at the top
                    // as at the ends of the axis.
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: parent.height / 2 + 3 - centreY
                    radius: 35
                    thickness: 5
                    segmentGap: 4
                    pointerSize: 15
                    pointerRadius: 2
                    minimum: card.channel.rangeMin
                    maximum: card.channel.rangeMax
                    value: reading.value
                    hasValue: reading.hasValue
                    segments: [{ from: card.channel.rangeMin, to: card.channel.rangeMax, color: card.channel.segmentColor }]
                }
                Label {
                    objectName: "gaugeLoading"
                    visible: reading.loading
                    anchors.centerIn: parent
                    text: Glyphs.material("refresh")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 40
                    color: Theme.blue
                }
                // No reading to give: neither a zero nor the channel's unit.
                Text {
                    objectName: "gaugeNoData"
                    visible: reading.noData
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 25
                    width: 50; height: 20
                    text: "No Data"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    font.pixelSize: 14
                    minimumPixelSize: 11
                    font.family: "Varela Round"
                }
                Column {
                    visible: reading.hasValue
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 15
                    Text {
                        objectName: "gaugeValueText"
                        width: 40; height: 20
                        text: card.channel.valueText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        font.pixelSize: 14
                        minimumPixelSize: 11
                        font.family: "Varela Round"
                    }
                    Text {
                        objectName: "gaugeUnitText"
                        width: 40; height: 20
                        text: card.channel.unitText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        font.pixelSize: 14
                        minimumPixelSize: 12
                        font.family: "Varela Round"
                    }
                }
            }

            Column {
                Layout.preferredWidth: card.hasAlertRows ? 185 : 190
                Text {
                    objectName: "channelLabel"
                    width: card.hasAlertRows ? 175 : 180
                    height: 25
                    text: card.channel.label
                    textFormat: Text.PlainText
                    fontSizeMode: Text.Fit
                    font.pixelSize: 17
                    minimumPixelSize: 12
                    elide: card.hasAlertRows ? Text.ElideNone : Text.ElideRight
                    font.family: "Varela Round"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    DeviceIconButton {
                        objectName: "addAlertButton"
                        enabled: card.channel.canAddAlert
                        glyph: "add_alert"
                        glyphColor: "#CF4036"
                        onClicked: card.controller.addAlert(card.tileIndex, card.channelIndex)
                    }
                    DeviceIconButton {
                        objectName: "trendButton"
                        enabled: card.channel.canTrend
                        glyph: "query_stats"
                        glyphColor: Theme.blue
                        onClicked: card.controller.showTrend(card.tileIndex, card.channelIndex)
                    }
                    DeviceIconButton {
                        objectName: "channelNameButton"
                        glyph: "settings"
                        glyphColor: "#607D8B"
                        onClicked: card.controller.editChannel(card.tileIndex, card.channelIndex)
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }

        Repeater {
            model: card.open ? card.channel.alertRows : []
            delegate: RowLayout {
                required property int index
                required property var modelData
                objectName: "alertRow_" + index
                width: content.width
                height: 48
                spacing: 8
                Label {
                    objectName: "alertRowIcon"
                    Layout.leftMargin: 16
                    text: Glyphs.material(modelData.active ? "warning" : "admin_panel_settings")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 30
                    color: modelData.active ? Theme.red : Theme.blue
                }
                Column {
                    Layout.fillWidth: true
                    Text {
                        objectName: "alertRowTitle"
                        width: parent.width; height: 20
                        text: modelData.title
                        textFormat: Text.PlainText
                        fontSizeMode: Text.Fit
                        font.pixelSize: 16
                        minimumPixelSize: 10
                    }
                    Text {
                        objectName: "alertRowSubtitle"
                        width: parent.width; height: 20
                        text: modelData.subtitle
                        textFormat: Text.PlainText
                        fontSizeMode: Text.Fit
                        font.pixelSize: 14
                        minimumPixelSize: 10
                    }
                }
                DeviceIconButton {
                    objectName: "editAlertButton"
                    glyph: "settings"
                    glyphColor: "#607D8B"
                    onClicked: card.controller.editAlert(card.tileIndex, card.channelIndex, index)
                }
            }
        }
    }
}
