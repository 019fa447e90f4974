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
    Component {
        id: signin
        SigninScreen {}
    }
    Component {
        id: home
        HomePage {}
    }
    Component {
        id: error
        Text {
            objectName: "firstViewError"
            text: "Error"
        }
    }
}
