import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The users page with its data: the app bar with the menu and add buttons, and the tiles or the empty
// view; the overlay while the bloc refreshes.
Page {
    id: view
    objectName: "usersMainView"

    required property UsersPageState controller
    // The app bar's menu button: the page opens its drawer.
    signal menuClicked()

    background: Rectangle { color: Theme.white }

    header: Item {
        height: Theme.appBarHeight

        BvxAppBar {
            anchors.fill: parent
            objectName: "usersAppBar"
            titleObjectName: "usersTitle"
            title: "Brenvox Users"
            showsMenuButton: true
            onMenuClicked: view.menuClicked()
        }
        RoundButton {
            id: addButton
            objectName: "addUserButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            padding: 0
            hoverEnabled: true
            ToolTip.text: "Add User"
            ToolTip.visible: hovered
            ToolTip.delay: 500
            Accessible.name: "Add User"
            onClicked: view.controller.addUser()

            background: Rectangle {
                objectName: "addUserButtonBackground"
                radius: width / 2
                color: addButton.down ? Qt.darker(Theme.red, 1.15) : Theme.red
            }
            contentItem: Label {
                objectName: "addUserIcon"
                text: Glyphs.material("add")
                font.family: Glyphs.materialFamily
                font.pixelSize: 22
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.white
            }
        }
    }

    ListView {
        id: list
        objectName: "usersList"
        anchors.fill: parent
        visible: !view.controller.empty
        clip: true
        topMargin: 4
        bottomMargin: 4
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: view.controller.tiles
        ScrollBar.vertical: ScrollBar {}

        delegate: UserWidget {
            width: ListView.view.width
            onEditClicked: view.controller.editUser(index)
        }
    }
    BvxPullToRefresh {
        anchors.fill: list
        flickable: list
        enabled: list.visible
        onRefreshRequested: view.controller.refresh()
    }

    ColumnLayout {
        objectName: "usersEmptyView"
        visible: view.controller.empty
        anchors.centerIn: parent
        width: Math.min(view.width - 48, 480)
        spacing: 0

        Label {
            objectName: "usersEmptyGlyph"
            Layout.alignment: Qt.AlignHCenter
            text: Glyphs.fontAwesome(0xf0c0, true)
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(0xf0c0, true)
            font.pixelSize: 64
            color: Theme.grey
        }
        Label {
            objectName: "usersEmptyTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            text: "No Users Found"
            font.family: Theme.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.grey
        }
        Label {
            objectName: "usersEmptyText"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: "Users for your account\nwill appear here."
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.grey
        }
    }

    BvxRefreshOverlay {
        visible: view.controller.refreshing
        text: "Refreshing Users..."
    }
}
