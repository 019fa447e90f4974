import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// The page a signed-in operator lands on: the five-step account load, then the account's HMIs as tabs
// of a bubble bar with the editor as the body, or the empty view with its create strip.
Item {
    id: homePage
    objectName: "homePage"

    readonly property alias controller: homeState

    HomePageState {
        id: homeState
        page: homePage
    }
    Component.onCompleted: homeState.start()

    Loader {
        id: view
        objectName: "homeViewLoader"
        anchors.fill: parent
        sourceComponent: {
            switch (homeState.view) {
            case HomePageState.Error: return errorView
            case HomePageState.Tabs: return tabView
            case HomePageState.Empty: return emptyView
            default: return loadingView
            }
        }
    }

    Component {
        id: loadingView
        BvxLoadingScaffold {
            title: "Brenvox Mobile HMI"
            steps: homeState.loadingSteps
            currentStep: homeState.loadingStep
        }
    }
    Component {
        id: errorView
        BvxErrorScaffold {
            title: "Brenvox Mobile HMI"
            error: homeState.error
            onRetry: homeState.retry()
        }
    }
    Component {
        id: tabView
        HomeFrame {
            objectName: "homeTabView"
            pageState: homeState
            withHmiTabs: true
            bottomBar: BvxBubbleBottomBar {
                objectName: "homeTabBar"
                model: homeState.tabs
                currentIndex: homeState.selectedTab
                onItemSelected: index => homeState.selectTab(index)
            }
        }
    }
    Component {
        id: emptyView
        HomeFrame {
            objectName: "homeEmptyView"
            pageState: homeState
            withHmiTabs: false
            bottomBar: Rectangle {
                objectName: "homeCreateStrip"
                height: 80
                color: Theme.white
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.top
                    height: 3
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#00000000" }
                        GradientStop { position: 1.0; color: "#22000000" }
                    }
                }
                Button {
                    objectName: "homeCreateStripButton"
                    anchors.centerIn: parent
                    flat: true
                    onClicked: homeState.createHmi()
                    contentItem: Row {
                        spacing: 8
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Glyphs.fontAwesome(0xe59e)
                            font.family: Glyphs.fontAwesomeFamily
                            font.weight: Glyphs.fontAwesomeWeight(0xe59e)
                            font.pixelSize: 16
                            color: Theme.green
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Create New HMI"
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: Theme.green
                        }
                    }
                }
            }
        }
    }

    // The tab and empty views share the app bar, the drawer, the editor and the floating button.
    component HomeFrame: Page {
        id: frame
        required property HomePageState pageState
        property bool withHmiTabs
        property Item bottomBar

        background: Rectangle { color: Theme.white }
        header: BvxAppBar {
            objectName: "homeAppBar"
            titleObjectName: "homeTitle"
            title: "Brenvox Mobile HMI"
            showsMenuButton: true
            onMenuClicked: drawer.open()
        }
        footer: frame.bottomBar

        HomeBody {
            anchors.fill: parent
            editorState: frame.pageState.editor
            onCreateRequested: frame.pageState.createHmi()
        }

        // Over the app bar and the bottom bar too, as a drawer is.
        PageDrawer {
            id: drawer
            parent: frame
            anchors.fill: parent
            page: PageFrame.Home
            withHmiTabs: frame.withHmiTabs
            alternateGlyphEntries: frame.withHmiTabs ? ["hmi", "devices", "flowMeters", "alerts", "logout"]
                                                     : ["hmi", "devices", "flowMeters", "alerts"]
        }
    }
}
