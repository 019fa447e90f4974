import QtQuick
import QtQuick.Controls
import Brenvox

// The base of the app's dialogs: modal and centred in the window. A dialog with an answer ends with
// finish(value); DialogCloseButton ends it without one.
Dialog {
    property var dialogResult

    function finish(value) {
        dialogResult = value
        close()
    }

    anchors.centerIn: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    margins: 24
    // A Material dialog is never narrower than 280.
    implicitWidth: Math.max(280, implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    // Content wraps from this width on, as a Material dialog does.
    readonly property int maximumContentWidth: 560
}
