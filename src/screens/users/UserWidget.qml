import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// One user of the users page: a card with the initials avatar, the name (with "You" on the signed-in
// user's own tile), the e-mail, up to three role badges and the edit button. What it shows comes from its
// row of the page's tile model.
Item {
    id: tile
    objectName: "userTile"

    required property int index
    required property string initials
    required property string name
    required property string email
    required property bool signedIn
    required property var badges
    required property bool hasRoles

    signal editClicked()

    readonly property color chipColor: "#C8E6C9"      // green 100
    readonly property color chipTextColor: "#2E7D32"  // green 800
    readonly property color badgeColor: "#BBDEFB"     // blue 100
    readonly property color badgeTextColor: "#1565C0" // blue 800
    readonly property color noRolesColor: "#E0E0E0"   // grey 300
    readonly property color noRolesTextColor: "#616161" // grey 700
    readonly property color editColor: "#607D8B"      // blue grey

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        objectName: "userCard"
        x: 8
        y: 4
        width: tile.width - 16
        height: content.implicitHeight + 24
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

            Rectangle {
                objectName: "userAvatar"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 20
                color: tile.signedIn ? Theme.green : Theme.blue

                Label {
                    objectName: "userInitials"
                    anchors.centerIn: parent
                    text: tile.initials
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                    color: Theme.white
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                // The name as wide as it is, elided only where the row with the chip has no room for it.
                Item {
                    id: titleRow
                    Layout.fillWidth: true
                    implicitHeight: Math.max(nameLabel.implicitHeight, youChip.height)

                    Label {
                        id: nameLabel
                        objectName: "userName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth,
                                        titleRow.width - (youChip.visible ? youChip.width + 8 : 0))
                        text: tile.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: "Overpass"
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: Theme.black87
                    }
                    Rectangle {
                        id: youChip
                        objectName: "userYouChip"
                        visible: tile.signedIn
                        x: nameLabel.width + 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: youText.implicitWidth + 12
                        height: youText.implicitHeight + 4
                        radius: height / 2
                        color: tile.chipColor

                        Label {
                            id: youText
                            objectName: "userYouText"
                            anchors.centerIn: parent
                            text: "You"
                            font.family: Theme.fontFamily
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: tile.chipTextColor
                        }
                    }
                }
                Label {
                    objectName: "userEmail"
                    visible: tile.email !== ""
                    Layout.fillWidth: true
                    text: tile.email
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: "Overpass"
                    font.pixelSize: 12
                    color: Theme.black87
                }
                Flow {
                    objectName: "userBadges"
                    Layout.fillWidth: true
                    spacing: 4

                    Repeater {
                        model: tile.badges

                        Rectangle {
                            required property string modelData
                            objectName: "userBadge"
                            width: badgeText.implicitWidth + 12
                            height: badgeText.implicitHeight + 4
                            radius: 4
                            color: tile.hasRoles ? tile.badgeColor : tile.noRolesColor

                            Label {
                                id: badgeText
                                objectName: "userBadgeText"
                                anchors.centerIn: parent
                                text: modelData
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: 10
                                color: tile.hasRoles ? tile.badgeTextColor : tile.noRolesTextColor
                            }
                        }
                    }
                }
            }

            ToolButton {
                objectName: "editUserButton"
                Layout.alignment: Qt.AlignVCenter
                text: Glyphs.material("edit")
                font.family: Glyphs.materialFamily
                font.pixelSize: 22
                Accessible.name: "Edit user"
                onClicked: tile.editClicked()

                contentItem: Label {
                    objectName: "editUserIcon"
                    text: parent.text
                    font: parent.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: tile.editColor
                }
            }
        }
    }
}
