import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxFrameTest

// The page drawer's dialogs (Support Info, the account-deletion request and its confirmation) and the
// error view's support dialog from the keyboard and the wheel, in a real scene. The TestCase itself is
// invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 760

    DialogKeyboardChecks { id: checks; testCase: testCase }

    TestCase {
        id: testCase
        name: "FrameDialogsKeys"
        when: windowShown

        Component {
            id: pageComponent
            Item {
                property alias drawer: drawer
                anchors.fill: parent
                PageDrawer { id: drawer; anchors.fill: parent; page: PageFrame.Users }
            }
        }
        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        Component {
            id: toastHostComponent
            ToastHost {}
        }
        Component {
            id: supportComponent
            BvxSupportDialog {}
        }
        Component {
            id: clickSpy
            SignalSpy { signalName: "clicked" }
        }

        // The window's message bars stand in the scene, as the application has them.
        function init() {
            FrameTest.reset()
            createTemporaryObject(toastHostComponent, root)
        }
        function cleanup() {
            FrameTest.finish()
            root.height = 760
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openFromDrawer(key, name) {
            const host = createTemporaryObject(hostComponent, root)
            const drawer = createTemporaryObject(pageComponent, root).drawer
            drawer.open()
            tryVerify(() => drawer.position === 1)
            const list = find(drawer, "drawerTiles")
            list.positionViewAtIndex(list.count - 1, ListView.Contain)
            mouseClick(find(drawer, "drawerTile_" + key))
            tryVerify(() => findChild(host, name) !== null && findChild(host, name).opened, 5000)
            return { host: host, dialog: findChild(host, name), closed: () => host.openCount === 0 }
        }

        // The confirmation, after a deletion request that the service took.
        function openSubmitted() {
            FrameTest.answerDeletion(200)
            const deletion = openFromDrawer("deleteAccount", "accountDeletionDialog")
            mouseClick(find(deletion.dialog, "accountDeletionRequest"))
            const host = deletion.host
            const name = "deletionRequestSubmittedDialog"
            tryVerify(() => findChild(host, name) !== null && findChild(host, name).opened, 5000)
            return { host: host, dialog: findChild(host, name), closed: () => host.openCount === 0 }
        }

        function openSupport() {
            const dialog = createTemporaryObject(supportComponent, root)
            dialog.open()
            tryVerify(() => dialog.opened)
            return { dialog: dialog, closed: () => !dialog.visible }
        }

        // One row per dialog: how it opens, what has the focus then, its buttons in the order they stand,
        // its dismissing button, and a window height too low for its content.
        function dialogRows() {
            return [
                { tag: "support info", open: () => openFromDrawer("support", "supportInfoDialog"),
                  focus: "supportInfoClose", actions: ["supportInfoClose"], dismiss: "supportInfoClose",
                  low: 250 },
                { tag: "account deletion", open: () => openFromDrawer("deleteAccount", "accountDeletionDialog"),
                  focus: "accountDeletionReason", actions: ["accountDeletionCancel", "accountDeletionRequest"],
                  dismiss: "accountDeletionCancel", low: 360 },
                { tag: "request submitted", open: openSubmitted, focus: "deletionRequestSubmittedOk",
                  actions: ["deletionRequestSubmittedOk"], dismiss: "deletionRequestSubmittedOk", low: 200 },
                { tag: "support", open: openSupport, focus: "supportClose", actions: ["supportClose"],
                  dismiss: "supportClose", low: 240 },
            ]
        }

        // The focus on opening; Tab once around in the order of the screen (from the top: a dialog
        // without a field opens on its button); the action row; the wheel and Tab in a window too low.
        function test_keys_data() { return dialogRows() }
        function test_keys(data) {
            const dialog = data.open().dialog
            compare(checks.describe(checks.focused(dialog)), data.focus)
            checks.verifyActionOrder(dialog, data.actions)
            const chain = checks.tabChain(dialog)
            const top = chain.findIndex(item => checks.place(dialog, item).band === 1)
            checks.verifyVisualOrder(dialog, top < 0 ? chain : chain.slice(top).concat(chain.slice(0, top)))

            root.height = data.low
            tryVerify(() => dialog.contentItem.overflowing)
            checks.verifyWheelScrolls(dialog)
            // Once around again from the top of the body: what Tab reaches in it comes into view.
            const body = dialog.contentItem
            body.contentY = 0
            for (let i = 0; i < chain.length; ++i) {
                keyClick(Qt.Key_Tab)
                if (checks.place(dialog, checks.focused(dialog)).band === 1)
                    checks.verifyInView(body, checks.focused(dialog))
            }
        }

        // Escape presses the dismissing button, which closes the dialog and sends nothing.
        function test_escapePressesTheDismissingButton_data() { return dialogRows() }
        function test_escapePressesTheDismissingButton(data) {
            const opened = data.open()
            const sent = FrameTest.deletionBodies().length
            const spy = createTemporaryObject(clickSpy, testCase, { target: find(opened.dialog, data.dismiss) })
            keyClick(Qt.Key_Escape)
            compare(spy.count, 1)
            tryVerify(opened.closed, 5000)
            compare(FrameTest.deletionBodies().length, sent)
            compare(FrameTest.openedLinks, [])
        }

        // Enter on the focused link opens it and keeps the dialog; anywhere else it is "Close".
        function test_enterInSupportInfo() {
            const opened = openFromDrawer("support", "supportInfoDialog")
            const dialog = opened.dialog
            keyClick(Qt.Key_Tab)
            compare(checks.describe(checks.focused(dialog)), "supportInfoCall")
            verify(find(find(dialog, "supportInfoCall"), "focusMark").visible, "the focused link is framed")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Space)
            compare(FrameTest.openedLinks, ["tel:" + ViewTest.supportPhone, "mailto:" + ViewTest.supportEmail])
            verify(dialog.opened)
            keyClick(Qt.Key_Tab)
            compare(checks.describe(checks.focused(dialog)), "supportInfoClose")
            keyClick(Qt.Key_Return)
            tryVerify(opened.closed)
        }

        // Enter in the reason is a new line; on "Request Deletion" it sends the reason as typed, and the
        // confirmation that follows closes on Enter.
        function test_enterRequestsTheDeletion() {
            FrameTest.answerDeletion(200)
            const opened = openFromDrawer("deleteAccount", "accountDeletionDialog")
            const reason = find(opened.dialog, "accountDeletionReason")
            for (const key of [Qt.Key_B, Qt.Key_Y, Qt.Key_E, Qt.Key_Return, Qt.Key_X])
                keyClick(key)
            compare(reason.text, "bye\nx")
            verify(opened.dialog.opened)
            // Shift+Tab leaves the reason too, backwards round to the last button.
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            compare(checks.describe(checks.focused(opened.dialog)), "accountDeletionRequest")
            keyClick(Qt.Key_Return)
            tryVerify(() => FrameTest.deletionBodies().length === 1, 5000)
            compare(FrameTest.deletionBodies(), ['{"reason":"bye\\nx"}'])

            const name = "deletionRequestSubmittedDialog"
            tryVerify(() => findChild(opened.host, name) !== null && findChild(opened.host, name).opened, 5000)
            keyClick(Qt.Key_Return)
            tryCompare(opened.host, "openCount", 0)
        }

        function test_enterClosesTheSupportDialog() {
            const opened = openSupport()
            keyClick(Qt.Key_Enter)
            tryVerify(opened.closed)
        }
    }
}
