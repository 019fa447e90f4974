import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// The app bar of the full-page views: blue, 40 high, the title in white; pages with the navigation
// drawer show its menu button before the title.
ToolBar {
    id: bar
    property string title
    property string titleObjectName: "appBarTitle"
    property bool showsMenuButton: false
    // Pages pushed over another show a back arrow in the same place instead.
    property bool showsBackButton: false
    // The menu and back buttons' colour.
    property color iconColor: Theme.white

    signal menuClicked()
    signal backClicked()

    height: Theme.appBarHeight
    background: Rectangle { color: Theme.blue }

    // Each button is made only on the pages that show it: a page without it lays out no icon text, whose
    // font (or fallback font) would otherwise be looked up and loaded while the page is made.
    Loader {
        id: menuButton
        active: bar.showsMenuButton
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: 40
        height: bar.height
        sourceComponent: ToolButton {
            objectName: "appBarMenuButton"
            text: "\u2630"
            font.pixelSize: 20
            Material.foreground: bar.iconColor
            Accessible.name: "Open navigation menu"
            onClicked: bar.menuClicked()
        }
    }

    Loader {
        active: bar.showsBackButton && !bar.showsMenuButton
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: 40
        height: bar.height
        sourceComponent: ToolButton {
            objectName: "appBarBackButton"
            text: Glyphs.material("arrow_back")
            font.family: Glyphs.materialFamily
            font.pixelSize: 22
            // The Material style writes button texts in capitals, which breaks the icon's ligature.
            font.capitalization: Font.MixedCase
            Material.foreground: bar.iconColor
            Accessible.name: "Back"
            onClicked: bar.backClicked()
        }
    }

    Label {
        objectName: bar.titleObjectName
        anchors.verticalCenter: parent.verticalCenter
        x: bar.showsMenuButton || bar.showsBackButton ? menuButton.x + menuButton.width + 12 : 16
        width: bar.width - x - 16
        text: bar.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.white
        font.family: Theme.titleFontFamily
        font.pixelSize: Theme.appBarTitleSize
        font.weight: Font.Medium
    }
}
