import QtQuick
import QtQuick.Controls
import Brenvox

// The first view of the window: follows the session state. The splash starts the session check once,
// after its first frame.
Item {
    id: firstView
    objectName: "firstView"

    property int authState: AppShell.authState
    // False once the view has left the route stack: it then shows nothing and builds nothing.
    property bool following: true

    Loader {
        id: view
        objectName: "firstViewLoader"
        anchors.fill: parent
        active: firstView.following
        sourceComponent: {
            switch (firstView.authState) {
            case AppShell.AuthUninitialized: return splash
            case AppShell.AuthUnauthenticated: return signin
            case AppShell.AuthAuthenticated: return home
            default: return error
            }
        }
    }

    Component {
        id: splash
        SplashView {
            Component.onCompleted: AppShell.scheduleAppStarted(Window.window)
        }
    }
    // The pages are named by file rather than by type, so that starting the application does not compile
    // the home page and all it holds before the first frame; each is compiled when its state first comes.
    Component {
        id: signin
        Loader { source: Qt.resolvedUrl("../screens/signin/SigninScreen.qml") }
    }
    Component {
        id: home
        Loader { source: Qt.resolvedUrl("../screens/home/HomePage.qml") }
    }
    Component {
        id: error
        Text {
            objectName: "firstViewError"
            text: "Error"
        }
    }
}
