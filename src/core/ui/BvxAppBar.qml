import QtQuick
import QtQuick.Controls
import Brenvox

// The app bar of the full-page views: blue, 40 high, the title in white.
ToolBar {
    id: bar
    property string title
    property string titleObjectName: "appBarTitle"

    height: Theme.appBarHeight
    background: Rectangle { color: Theme.blue }

    Label {
        objectName: bar.titleObjectName
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: bar.width - 32
        text: bar.title
        elide: Text.ElideRight
        color: Theme.white
        font.family: Theme.titleFontFamily
        font.pixelSize: Theme.appBarTitleSize
        font.weight: Font.Medium
    }
}
