import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Brenvox

// The base of the app's dialogs: modal and centred in the window. A dialog with an answer ends with
// finish(value); DialogCloseButton ends it without one.
//
// Keyboard: initialFocusItem (else mainButton) takes the focus on opening; Tab follows the items' order;
// Enter presses the focused push button, and anywhere else mainButton (a multi-line field keeps it for
// its lines); Escape presses dismissButton, so it does what that button does, and nothing without one.
Dialog {
    id: bvxDialog
    property var dialogResult
    // An edit dialog that waits for its save closes when the save succeeded.
    property DialogSaveProgress saveProgress: null
    // True while its save runs: the dialog's actions are disabled meanwhile.
    readonly property bool saving: saveProgress !== null && saveProgress.busy

    property T.AbstractButton mainButton: null
    property T.AbstractButton dismissButton: null
    property Item initialFocusItem: null

    Connections {
        target: bvxDialog.saveProgress
        function onSaved() { bvxDialog.close() }
    }

    function finish(value) {
        dialogResult = value
        close()
    }

    function _press(button) {
        if (button && button.enabled && button.visible)
            button.clicked()
    }

    function _holds(item) {
        for (let p = item; p; p = p.parent) {
            if (p === contentItem || p === footer || p === header)
                return true
        }
        return false
    }

    function _isPushButton(item) {
        return typeof item.toggle === "function" && item.checkable === false
    }

    function _enterPressed() {
        const focused = contentItem.Window.activeFocusItem
        if (focused && _holds(focused) && _isPushButton(focused))
            _press(focused)
        else
            _press(mainButton)
    }

    function _adoptFooter() {
        if (footer && footer.dialog !== undefined)
            footer.dialog = bvxDialog
    }
    onFooterChanged: _adoptFooter()
    Component.onCompleted: _adoptFooter()

    onOpened: {
        // As if tabbed to, so that a first control that is not a text field shows its focus mark.
        if (initialFocusItem)
            initialFocusItem.forceActiveFocus(Qt.TabFocusReason)
        else if (mainButton)
            mainButton.forceActiveFocus(Qt.TabFocusReason)
        else if (dismissButton)
            dismissButton.forceActiveFocus(Qt.TabFocusReason)
    }

    // A shortcut in a popup acts only while no other modal popup stands above it.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: bvxDialog.visible
        onActivated: bvxDialog._enterPressed()
    }
    Shortcut {
        sequences: ["Escape"]
        enabled: bvxDialog.visible
        onActivated: bvxDialog._press(bvxDialog.dismissButton)
    }

    anchors.centerIn: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    margins: 24
    // Never taller than the window, not even for a moment: a body as tall as its content would drop
    // its scroll position when its content grows.
    height: Math.min(implicitHeight, parent ? parent.height - topMargin - bottomMargin : implicitHeight)
    // A Material dialog is never narrower than 280.
    implicitWidth: Math.max(280, implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    // Content wraps from this width on, as a Material dialog does.
    readonly property int maximumContentWidth: 560
}
