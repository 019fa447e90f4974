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

    DevicesPageController { id: controller }

    Component.onCompleted: {
        controller.attachFrame(drawer.frame)
        controller.start()
    }

    BvxErrorScaffold {
        objectName: "devicesErrorView"
        anchors.fill: parent
        visible: controller.view === DevicesPageController.Error
        title: page.title
        error: controller.error
        onRetry: controller.retry()
    }

    BvxLoadingScaffold {
        objectName: "devicesLoadingView"
        anchors.fill: parent
        visible: controller.view === DevicesPageController.Loading
        title: page.title
        steps: controller.loadingSteps
        currentStep: controller.loadingStep
    }

    Page {
        id: main
        objectName: "devicesMainView"
        anchors.fill: parent
        visible: controller.view === DevicesPageController.List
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
            Item {
                width: parent.width
                height: 48
                Rectangle {
                    objectName: "devicesSearchBox"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    height: 40
                    radius: 5
                    color: "#F5F5F5"
                    RowLayout {
                        anchors.fill: parent
                        spacing: 0
                        DeviceIconButton {
                            objectName: "devicesSearchButton"
                            Layout.preferredWidth: 40
                            Layout.fillHeight: true
                            glyph: "search"
                            font.pixelSize: 22
                            onClicked: searchField.focus = false
                        }
                        TextField {
                            id: searchField
                            objectName: "devicesSearchField"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            placeholderText: "Search..."
                            background: null
                            font.family: Theme.fontFamily
                            onTextEdited: controller.search(text)
                            onAccepted: controller.search(text)
                        }
                        DeviceIconButton {
                            objectName: "devicesClearButton"
                            Layout.preferredWidth: 40
                            Layout.fillHeight: true
                            glyph: "clear"
                            font.pixelSize: 22
                            onClicked: {
                                searchField.clear()
                                controller.search("")
                            }
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "devicesList"
            anchors.fill: parent
            clip: true
            model: controller.tiles
            boundsBehavior: Flickable.DragOverBounds
            // Pulled this far past the top, a release reloads.
            readonly property real pullDistance: 80
            property real keptContentY: 0
            delegate: DeviceTile {
                width: ListView.view.width
                controller: page.controller
            }

            Connections {
                target: controller.tiles
                function onModelAboutToBeReset() { list.keptContentY = list.contentY }
                function onModelReset() {
                    const kept = list.keptContentY
                    // The page may be gone by then.
                    Qt.callLater(() => {
                        if (list)
                            list.contentY = Math.max(list.originY,
                                Math.min(kept, list.originY + Math.max(0, list.contentHeight - list.height)))
                    })
                }
            }

            onDragEnded: if (-(contentY - originY) >= pullDistance) controller.pullToRefresh()

            BvxProgressRing {
                objectName: "devicesPullSpinner"
                width: 28
                height: 28
                strokeWidth: 2.5
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                visible: list.dragging && -(list.contentY - list.originY) > 8
                running: visible
            }
        }

        Rectangle {
            objectName: "devicesOverlay"
            readonly property bool values: controller.overlay === DevicesPageController.RefreshingValues
            visible: controller.overlay !== DevicesPageController.None
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 15
            anchors.bottomMargin: 15
            width: overlayColumn.implicitWidth + 32
            height: overlayColumn.implicitHeight + 32
            radius: 8
            color: Theme.white
            border.color: Theme.grey300
            Column {
                id: overlayColumn
                anchors.centerIn: parent
                spacing: 12
                BvxProgressRing {
                    objectName: "devicesOverlaySpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20
                    height: 20
                    strokeWidth: 2
                    color: parent.parent.values ? Theme.blue : Theme.green
                    running: parent.parent.visible
                }
                Label {
                    objectName: "devicesOverlayText"
                    text: parent.parent.values ? "Refreshing Values..." : "Refreshing Devices..."
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                }
            }
        }
    }

    PageDrawer {
        id: drawer
        anchors.fill: parent
        page: PageFrame.Devices
    }
}
