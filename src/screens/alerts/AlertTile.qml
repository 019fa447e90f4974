import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// One alert on one channel: a card whose header shows the alert's state, its name and where it is, with
// the settings button at the end; it opens into the trigger card and the newest history entry's card.
Item {
    id: tile
    objectName: "alertTile_" + index

    required property int index
    required property int status
    required property string title
    required property string subtitle
    required property string triggerText
    required property bool hasHistory
    required property bool historyActive
    required property string historyStatus
    required property string historyTimestamp
    required property bool expanded
    property var controller

    // AlertTileContent::Status
    readonly property string statusKind: status === 0 ? "snooze" : (status === 1 ? "warning" : "check")

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        x: 4; y: 4
        width: parent.width - 8
        height: column.implicitHeight
        radius: 4
        color: Theme.white
        border.color: Theme.grey300

        Column {
            id: column
            width: parent.width

            Item {
                objectName: "alertHeader"
                width: parent.width
                height: 58

                MouseArea {
                    objectName: "alertExpander"
                    anchors.fill: parent
                    onClicked: tile.controller.tiles.setExpanded(tile.index, !tile.expanded)
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    spacing: 0
                    Label {
                        objectName: "expandIcon"
                        text: Glyphs.material(tile.expanded ? "expand_less" : "expand_more")
                        font.family: Glyphs.materialFamily
                        font.pixelSize: 24
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 34
                            spacing: 0
                            Label {
                                objectName: "statusIcon"
                                readonly property string kind: tile.statusKind
                                text: Glyphs.material(kind === "snooze" ? "snooze"
                                                      : (kind === "warning" ? "warning" : "check_circle"))
                                font.family: Glyphs.materialFamily
                                font.pixelSize: 30
                                color: kind === "snooze" ? Theme.blue : (kind === "warning" ? Theme.red : Theme.green)
                            }
                            Item { Layout.preferredWidth: 12 }
                            Text {
                                objectName: "alertTitle"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                text: tile.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                verticalAlignment: Text.AlignVCenter
                                fontSizeMode: Text.Fit
                                font.pixelSize: 21
                                minimumPixelSize: 12
                                font.family: Theme.fontFamily
                            }
                        }
                        Text {
                            objectName: "alertSubtitle"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            text: tile.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            font.pixelSize: 17
                            minimumPixelSize: 12
                            font.family: Theme.fontFamily
                        }
                    }
                    BvxIconButton {
                        objectName: "alertSettingsButton"
                        Layout.preferredWidth: 40
                        Layout.fillHeight: true
                        glyph: "settings"
                        glyphColor: "#607D8B"
                        onClicked: tile.controller.editAlert(tile.index)
                    }
                }
            }

            Column {
                objectName: "alertContent"
                visible: tile.expanded
                width: parent.width
                padding: 8
                spacing: 8

                Rectangle {
                    objectName: "triggerCard"
                    width: parent.width - 16
                    height: triggerLabel.implicitHeight + 16
                    radius: 4
                    color: Theme.white
                    border.color: Theme.grey300
                    Text {
                        id: triggerLabel
                        objectName: "triggerText"
                        x: 8; y: 8
                        width: parent.width - 16
                        text: tile.triggerText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: "Overpass"
                        font.pixelSize: 15
                        color: Theme.black
                    }
                }

                Rectangle {
                    objectName: "historyCard"
                    visible: tile.hasHistory
                    width: parent.width - 16
                    height: historyColumn.implicitHeight + 16
                    radius: 4
                    color: Theme.white
                    border.color: Theme.grey300
                    Column {
                        id: historyColumn
                        x: 8; y: 8
                        width: parent.width - 16
                        spacing: 4
                        Row {
                            spacing: 5
                            Label {
                                objectName: "historyIcon"
                                readonly property string kind: tile.historyActive ? "warning" : "check"
                                text: Glyphs.material(tile.historyActive ? "warning" : "check_circle")
                                font.family: Glyphs.materialFamily
                                font.pixelSize: 20
                                color: tile.historyActive ? Theme.red : Theme.green
                            }
                            Label {
                                objectName: "historyStatus"
                                text: tile.historyStatus
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: 15
                            }
                        }
                        Label {
                            objectName: "historyTimestamp"
                            width: parent.width
                            text: tile.historyTimestamp
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Theme.fontFamily
                            font.pixelSize: 14
                        }
                    }
                }
            }
        }
    }
}
