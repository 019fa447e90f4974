import QtQuick
import QtQuick.Controls
import Brenvox

// The navigation drawer of the home page and the list pages. Lay it over the whole page and state the
// page's row: PageDrawer { id: drawer; anchors.fill: parent; page: PageFrame.Users }, then
// drawer.open() from the page's menu button. It lives in the page, so a page pushed from it covers it
// and going back shows it as it was left.
Item {
    id: drawer
    objectName: "pageDrawer"

    property alias page: frame.page
    property alias withHmiTabs: frame.withHmiTabs
    property alias alternateGlyphEntries: frame.alternateGlyphEntries
    // The C++ side of the drawer, for the page controller's hooks (PageFrame::setPageExitHook).
    property alias frame: frame
    property bool opened: false
    // 0 closed, 1 open; follows opened with the slide.
    readonly property real position: slide
    property real slide: opened ? 1 : 0
    readonly property int drawerWidth: 304

    function open() { opened = true }
    function close() { opened = false }

    z: 100
    visible: position > 0

    Behavior on slide {
        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
    }

    PageFrame {
        id: frame
        onCloseDrawerRequested: drawer.close()
    }

    Rectangle {
        objectName: "drawerScrim"
        anchors.fill: parent
        color: "#8A000000"
        opacity: drawer.position
        MouseArea {
            anchors.fill: parent
            onClicked: drawer.close()
        }
    }

    Rectangle {
        id: panel
        objectName: "drawerPanel"
        width: Math.min(drawer.drawerWidth, drawer.width)
        height: parent.height
        x: (drawer.position - 1) * width
        color: Theme.red

        // Taps between the tiles stay in the drawer.
        MouseArea { anchors.fill: parent }

        ListView {
            id: tiles
            objectName: "drawerTiles"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: frame.entries

            header: Rectangle {
                objectName: "drawerHeader"
                width: ListView.view.width
                height: 168
                color: "transparent"
                Rectangle {
                    width: parent.width
                    height: 160
                    color: Theme.white
                    Image {
                        objectName: "drawerLogo"
                        anchors.fill: parent
                        anchors.margins: 16
                        anchors.bottomMargin: 8
                        source: Theme.assets + "logo.png"
                        fillMode: Image.PreserveAspectFit
                        asynchronous: false
                    }
                }
            }

            delegate: ItemDelegate {
                id: tile
                required property string key
                required property string title
                required property string glyph
                required property int glyphWeight
                objectName: "drawerTile_" + key
                width: ListView.view.width
                height: 56
                leftPadding: 16
                rightPadding: 16
                onClicked: frame.activate(key)

                background: Rectangle {
                    objectName: "drawerTileBorder_" + tile.key
                    color: tile.down ? "#33FFFFFF" : "transparent"
                    border.color: Theme.white
                    border.width: 2
                }

                contentItem: Item {
                    Label {
                        objectName: "drawerGlyph_" + tile.key
                        width: 24
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.glyph
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: tile.glyphWeight
                        font.pixelSize: 24
                        color: Theme.white
                    }
                    Label {
                        objectName: "drawerTitle_" + tile.key
                        x: 56
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: 16
                        color: Theme.white
                    }
                }
            }
        }
    }
}
