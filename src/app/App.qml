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

    // The first view follows the session state; until the session holder lands it is the splash.
    NavigatorStack {
        anchors.fill: parent
        initialItem: SplashView {}
    }

    // Opens the dialogs that C++ asks for, in the window's overlay.
    DialogHostView {
        anchors.fill: parent
    }
}
