import QtQuick
import QtQuick.Controls
import Brenvox

// The alert contacts page (route "/alert_contacts"): the account's alert contacts as tiles, where
// contacts are added and edited, with pull-to-refresh, the refresh overlay and the page drawer.
ListPage {
    id: page
    objectName: "alertContactsPage"

    namePrefix: "alertContacts"
    framePage: PageFrame.AlertContacts
    controller: AlertContactsPageState {}
    actions: [
        RoundButton {
            id: addButton
            objectName: "alertContactsAddButton"
            width: 36
            height: 36
            padding: 0
            hoverEnabled: true
            ToolTip.text: "Add Alert Contact"
            ToolTip.visible: hovered
            ToolTip.delay: 500
            Accessible.name: "Add Alert Contact"
            onClicked: page.controller.addContact()

            background: Rectangle {
                objectName: "alertContactsAddButtonBackground"
                radius: width / 2
                color: addButton.down ? Qt.darker(Theme.red, 1.15) : Theme.red
            }
            contentItem: Label {
                objectName: "alertContactsAddIcon"
                text: Glyphs.material("add")
                font.family: Glyphs.materialFamily
                font.pixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.white
            }
        }
    ]
    delegate: AlertContactTile {
        width: ListView.view.width
        onSettingsClicked: page.controller.editContact(index)
    }
}
