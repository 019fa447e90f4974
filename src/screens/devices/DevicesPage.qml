import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The devices page (route "/devices"): the account's devices grouped by location, with search,
// pull-to-refresh, the reload overlays and the page drawer.
Page {
    id: page
    objectName: "devicesPage"

    readonly property alias controller: controller
    title: "Brenvox Devices"

    background: Rectangle { color: Theme.white }

    DevicesPageState { id: controller }

    Component.onCompleted: {
        controller.attachFrame(drawer.frame)
        controller.start()
    }

    BvxErrorScaffold {
        objectName: "devicesErrorView"
        anchors.fill: parent
        visible: controller.view === DevicesPageState.Error
        title: page.title
        error: controller.error
        // The drawer stays reachable while the service cannot be read.
        showsMenuButton: true
        onRetry: controller.retry()
        onMenuClicked: drawer.open()
    }

    BvxLoadingScaffold {
        objectName: "devicesLoadingView"
        anchors.fill: parent
        visible: controller.view === DevicesPageState.Loading
        title: page.title
        steps: controller.loadingSteps
        currentStep: controller.loadingStep
    }

    Page {
        id: main
        objectName: "devicesMainView"
        anchors.fill: parent
        visible: controller.view === DevicesPageState.List
        background: Rectangle { color: Theme.white }

        header: Column {
            BvxAppBar {
                objectName: "devicesAppBar"
                titleObjectName: "devicesTitle"
                width: parent.width
                title: page.title
                showsMenuButton: true
                onMenuClicked: drawer.open()
            }
            ListSearchBand {
                width: parent.width
                namePrefix: "devices"
                onSearched: text => controller.search(text)
            }
        }

        TileListView {
            anchors.fill: parent
            namePrefix: "devices"
            model: controller.tiles
            delegate: DeviceTile {
                width: ListView.view.width
                controller: page.controller
            }
            onRefreshRequested: controller.pullToRefresh()
        }

        ListRefreshOverlay {
            readonly property bool values: controller.overlay === DevicesPageState.RefreshingValues
            visible: controller.overlay !== DevicesPageState.None
            namePrefix: "devices"
            margin: 15
            spinnerColor: values ? Theme.blue : Theme.green
            text: values ? "Refreshing Values..." : "Refreshing Devices..."
        }
    }

    PageDrawer {
        id: drawer
        anchors.fill: parent
        page: PageFrame.Devices
    }
}
