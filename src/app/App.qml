import QtQuick
import QtQuick.Controls
import Brenvox

ApplicationWindow {
    id: window
    objectName: "appWindow"
    visible: true
    width: 1280
    height: 900
    title: "Brenvox Mobile HMI"
    color: Theme.white

    // Built by the stack, so that a whole-stack replacement destroys it; once off the stack it no longer
    // follows the session state.
    NavigatorStack {
        anchors.fill: parent
        initialItem: firstView
    }

    Component {
        id: firstView
        FirstView {
            following: StackView.view !== null
        }
    }

    // Opens the dialogs that C++ asks for, in the window's overlay.
    DialogHostView {
        anchors.fill: parent
    }

    // Message bars and toasts, over everything else, the dialogs included.
    ToastHost {}
}
