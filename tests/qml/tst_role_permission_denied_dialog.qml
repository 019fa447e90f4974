import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest

// The dialog as C++ opens it: through showRolePermissionDeniedDialog and the window's dialog host.
// The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 600

    TestCase {
        id: testCase
        name: "RolePermissionDeniedDialog"
        when: windowShown

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        Component {
            id: hideSpy
            SignalSpy { signalName: "aboutToHide" }
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openDialog(roleName) {
            const host = createTemporaryObject(hostComponent, root)
            ViewTest.showRolePermissionDeniedDialog(roleName)
            compare(host.openCount, 1)
            const dialog = find(host, "rolePermissionDeniedDialog")
            tryVerify(() => dialog.opened)
            return { host: host, dialog: dialog }
        }

        function test_texts() {
            const dialog = openDialog("Add User").dialog
            verify(dialog.modal)
            const title = find(dialog, "accessDeniedTitle")
            compare(title.text, "Access Denied")
            compare(title.font.family, "Montserrat")
            compare(title.fontInfo.family, "Montserrat")
            compare(title.font.pixelSize, 22)
            verify(Qt.colorEqual(title.color, "#000000"))
            compare(find(dialog, "accessDeniedMessage").text,
                    "Your user needs to be assigned the Add User role in order to access this feature.")
            compare(find(dialog, "accessDeniedClose").text, "Close")
            // Centred in the window.
            fuzzyCompare(dialog.x + dialog.width / 2, root.width / 2, 1)
            fuzzyCompare(dialog.y + dialog.height / 2, root.height / 2, 1)
        }

        // A tap outside leaves it open; "Close", and Escape or Enter through it, close it without a result.
        function test_closing_data() {
            return [
                { tag: "Close", press: dialog => mouseClick(find(dialog, "accessDeniedClose")) },
                { tag: "Escape", press: () => keyClick(Qt.Key_Escape) },
                { tag: "Enter", press: () => keyClick(Qt.Key_Return) },
            ]
        }
        function test_closing(data) {
            const opened = openDialog("HMI Edit")
            const dialog = opened.dialog
            const spy = createTemporaryObject(hideSpy, testCase, { target: dialog })
            compare(dialog.contentItem.Window.activeFocusItem, find(dialog, "accessDeniedClose"),
                    "its only button has the focus")

            mouseClick(root, 5, 5)
            compare(spy.count, 0)
            verify(dialog.opened, "a tap outside leaves it open")

            data.press(dialog)
            compare(spy.count, 1)
            tryCompare(opened.host, "openCount", 0)
        }

        // A text longer than the window scrolls inside the dialog.
        function test_contentScrolls() {
            const dialog = openDialog("Operator ".repeat(300)).dialog
            verify(dialog.height <= root.height)
            const scroller = find(dialog, "accessDeniedScroller")
            verify(scroller.contentHeight > scroller.height)
            verify(find(dialog, "accessDeniedClose").visible)
        }
    }
}
