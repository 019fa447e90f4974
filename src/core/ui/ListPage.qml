import QtQuick
import QtQuick.Controls
import Brenvox

// A list page: the loading view, the error view with its retry and the drawer's menu button, or the page
// itself by the controller's phase. The page has an app bar with the title, the page's actions at its end
// and, on searchable pages, the search band under it; the drawer of the page frame; the lazy list of the
// tiles, pulled down to refresh; and the refresh overlay while the controller refreshes. Items are named
// after namePrefix:
//     ListPage { namePrefix: "alerts"; framePage: PageFrame.Alerts; searchable: true
//                controller: AlertsPageState {}; delegate: AlertTile { ... } }
Page {
    id: listPage

    required property ListPageController controller
    property string namePrefix: "list"
    property bool searchable: false
    property int framePage: PageFrame.Users
    property Component delegate
    property int overlayMargin: 50
    property color appBarIconColor: Theme.white
    // The app bar's actions, laid out from its end: actions: [ ... ].
    property alias actions: actionRow.data
    readonly property alias list: list
    readonly property alias drawer: drawer
    readonly property alias searchBand: searchBand

    objectName: namePrefix + "Page"
    title: controller.title
    background: Rectangle { color: Theme.white }

    Component.onCompleted: controller.start()

    BvxErrorScaffold {
        objectName: listPage.namePrefix + "ErrorView"
        anchors.fill: parent
        visible: listPage.controller.phase === ListPageController.Error
        title: listPage.title
        error: listPage.controller.error
        showsMenuButton: true
        menuIconColor: listPage.appBarIconColor
        onRetry: listPage.controller.retry()
        onMenuClicked: drawer.open()
    }

    BvxLoadingScaffold {
        objectName: listPage.namePrefix + "LoadingView"
        anchors.fill: parent
        visible: listPage.controller.phase === ListPageController.Loading
        title: listPage.title
        steps: listPage.controller.loadingSteps.length > 0 ? listPage.controller.loadingSteps : undefined
        currentStep: listPage.controller.loadingStep
    }

    Page {
        objectName: listPage.namePrefix + "MainView"
        anchors.fill: parent
        visible: listPage.controller.phase === ListPageController.Content
        background: Rectangle { color: Theme.white }

        header: Column {
            Item {
                width: parent.width
                height: Theme.appBarHeight
                BvxAppBar {
                    objectName: listPage.namePrefix + "AppBar"
                    titleObjectName: listPage.namePrefix + "Title"
                    anchors.fill: parent
                    title: listPage.title
                    showsMenuButton: true
                    iconColor: listPage.appBarIconColor
                    onMenuClicked: drawer.open()
                }
                Row {
                    id: actionRow
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                }
            }
            ListSearchBand {
                id: searchBand
                width: parent.width
                visible: listPage.searchable
                height: visible ? 48 : 0
                namePrefix: listPage.namePrefix
                onSearched: text => listPage.controller.search(text)
            }
        }

        TileListView {
            id: list
            anchors.fill: parent
            namePrefix: listPage.namePrefix
            model: listPage.controller.tiles
            delegate: listPage.delegate
            onRefreshRequested: listPage.controller.refresh()
        }

        ListRefreshOverlay {
            visible: listPage.controller.refreshing
            namePrefix: listPage.namePrefix
            margin: listPage.overlayMargin
            text: listPage.controller.refreshingText
        }
    }

    PageDrawer {
        id: drawer
        anchors.fill: parent
        page: listPage.framePage
    }
}
