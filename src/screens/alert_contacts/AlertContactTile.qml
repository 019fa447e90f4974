import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// One alert contact: a card with the name, the e-mail address and the cell number, and the settings
// button that opens the edit. The texts come from the page's tile model.
Item {
    id: tile
    objectName: "alertContactTile"

    required property int index
    required property string title
    required property string subtitle

    signal settingsClicked()

    readonly property color settingsColor: "#607D8B" // blue grey

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        objectName: "alertContactCard"
        x: 4
        y: 4
        width: tile.width - 8
        height: content.implicitHeight + 16
        radius: 4
        color: Theme.white
        border.color: Theme.grey300
        border.width: 1

        RowLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "alertContactName"
                    Layout.fillWidth: true
                    text: tile.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: "Overpass"
                    font.pixelSize: 20
                    color: Theme.black
                }
                Label {
                    objectName: "alertContactDetails"
                    Layout.fillWidth: true
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Overpass"
                    font.pixelSize: 13
                    color: Theme.black
                }
            }

            BvxIconButton {
                objectName: "alertContactSettingsButton"
                Layout.alignment: Qt.AlignVCenter
                glyph: "settings"
                glyphColor: tile.settingsColor
                Accessible.name: "Edit alert contact"
                onClicked: tile.settingsClicked()
            }
        }
    }
}
