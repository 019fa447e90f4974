import QtQuick
import QtQuick.Controls
import Brenvox

// The full-page error view: the app bar over the error widget; onRetry posts the page's data request.
// A page with the navigation drawer shows its menu button here too, so that a failed load is not a dead
// end: showsMenuButton: true; onMenuClicked: drawer.open().
Page {
    id: scaffold
    objectName: "errorScaffold"

    property appErrorPresentation error
    property bool showsMenuButton: false
    property color menuIconColor: Theme.white
    signal retry()
    signal menuClicked()

    background: Rectangle { color: Theme.white }
    header: BvxAppBar {
        objectName: "errorAppBar"
        title: scaffold.title
        showsMenuButton: scaffold.showsMenuButton
        iconColor: scaffold.menuIconColor
        onMenuClicked: scaffold.menuClicked()
    }

    BvxErrorWidget {
        anchors.fill: parent
        error: scaffold.error
        onRetry: scaffold.retry()
    }
}
