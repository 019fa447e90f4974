import QtQuick
import Brenvox

// A page with the alerts page's drawer, for the drawer's navigation tests.
Item {
    objectName: "frameTestPage"
    property alias drawer: drawer

    PageDrawer {
        id: drawer
        anchors.fill: parent
        page: PageFrame.Alerts
    }
}
