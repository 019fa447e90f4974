import QtQuick
import QtQuick.Controls
import Brenvox

// The users page (route "/users"): the account's users as tiles, where users are added and edited.
// Its controller holds the page's UsersBloc and asks for the users when the page is built.
Page {
    id: page
    objectName: "usersPage"

    readonly property alias controller: controller

    background: Rectangle { color: Theme.white }

    UsersPageState { id: controller }

    Loader {
        objectName: "usersPageContent"
        anchors.fill: parent
        sourceComponent: {
            switch (controller.view) {
            case UsersPageState.Error:
                return errorView
            case UsersPageState.Main:
                return mainView
            default:
                return loadingView
            }
        }
    }

    Component {
        id: loadingView
        BvxLoadingScaffold {
            title: "Brenvox Users"
            steps: ["Users"]
            currentStep: 0
        }
    }
    Component {
        id: errorView
        UsersErrorView {
            message: page.controller.errorMessage
            onRetry: page.controller.retry()
            onMenuClicked: drawer.open()
        }
    }
    Component {
        id: mainView
        UsersMainView {
            controller: page.controller
            onMenuClicked: drawer.open()
        }
    }

    // One drawer for the main and the error view, over their app bars too, as a drawer is.
    PageDrawer {
        id: drawer
        anchors.fill: parent
        page: PageFrame.Users
    }
}
