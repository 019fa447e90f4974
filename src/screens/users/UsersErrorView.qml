import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// A failed load of the users: the app bar without the drawer, and the message. Leaving the page and
// opening it again is the only retry.
Page {
    id: view
    objectName: "usersErrorView"

    property string message

    background: Rectangle { color: Theme.white }
    header: BvxAppBar {
        objectName: "usersErrorAppBar"
        title: "Brenvox Users"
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
    }
}
