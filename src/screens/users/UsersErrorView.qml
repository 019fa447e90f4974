import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// A failed load of the users: the app bar with the drawer's menu button, the message, and "Try Again",
// which reads the users again.
Page {
    id: view
    objectName: "usersErrorView"

    property string message
    signal retry()
    signal menuClicked()

    background: Rectangle { color: Theme.white }
    header: BvxAppBar {
        objectName: "usersErrorAppBar"
        title: "Brenvox Users"
        showsMenuButton: true
        onMenuClicked: view.menuClicked()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(view.width - 48, 560)
        spacing: 0

        Label {
            objectName: "usersErrorGlyph"
            Layout.alignment: Qt.AlignHCenter
            text: Glyphs.fontAwesome(0xf071, true)
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(0xf071, true)
            font.pixelSize: 64
            color: Theme.red
        }
        Label {
            objectName: "usersErrorTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            text: "Error Loading Users"
            font.family: Theme.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.red
        }
        Label {
            objectName: "usersErrorMessage"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: view.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.grey
        }
        // As the other list pages' error views have it.
        Button {
            id: retryButton
            objectName: "tryAgainButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            text: "Try Again"
            Material.background: Theme.red
            Material.foreground: Theme.white
            onClicked: view.retry()

            contentItem: Row {
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Glyphs.material("refresh")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 18
                    color: Theme.white
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: retryButton.text
                    font: retryButton.font
                    color: Theme.white
                }
            }
        }
    }
}
