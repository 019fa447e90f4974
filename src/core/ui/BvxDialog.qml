import QtQuick
import QtQuick.Controls
import Brenvox

// The base of the app's dialogs: modal and centred in the window. A dialog with an answer ends with
// finish(value); DialogCloseButton ends it without one.
Dialog {
    id: bvxDialog
    property var dialogResult
    // An edit dialog that waits for its save closes when the save succeeded.
    property DialogSaveProgress saveProgress: null
    // True while its save runs: the dialog's actions are disabled meanwhile.
    readonly property bool saving: saveProgress !== null && saveProgress.busy

    Connections {
        target: bvxDialog.saveProgress
        function onSaved() { bvxDialog.close() }
    }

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
