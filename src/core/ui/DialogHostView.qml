import QtQuick
import QtQuick.Controls
import Brenvox

// The window's dialog host: opens the dialogs C++ asks for in the window's overlay.
QuickDialogPresenter {
    objectName: "dialogHost"
    overlay: Overlay.overlay
}
