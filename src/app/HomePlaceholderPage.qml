import QtQuick
import QtQuick.Controls
import Brenvox

// The page "/home" shows until the HMI home page exists: empty, with the page frame.
Page {
    id: page
    objectName: "homePage"
    background: Rectangle { color: Theme.white }

    header: BvxAppBar {
        objectName: "homeAppBar"
        titleObjectName: "homeTitle"
        title: "Brenvox Mobile HMI"
        showsMenuButton: true
        onMenuClicked: drawer.open()
    }

    // Over the app bar too, as a drawer is.
    PageDrawer {
        id: drawer
        parent: page
        anchors.fill: parent
        page: PageFrame.Home
        withHmiTabs: false
    }
}
