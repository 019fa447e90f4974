import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxNewHmiTest

// The new-HMI dialog as showNewHmiDialog opens it through the window's dialog host, over a real HMI
// state holder.
Item {
    id: root
    width: 800
    height: 900

    TestCase {
        name: "NewHmiDialog"
        when: windowShown

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }

        property var host

        function init() {
            host = createTemporaryObject(hostComponent, root)
        }
        function cleanup() {
            tryVerify(() => NewHmiTest.settled(), 10000)
            NewHmiTest.closeAll()
            tryCompare(host, "openCount", 0)
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openDialog(firstRoleName) {
            NewHmiTest.open(firstRoleName === undefined ? "" : firstRoleName)
            compare(host.openCount, 1)
            const dialog = find(host, "newHmiDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        // The icon drop-down draws the current choice's glyph and label, "Plant" before any choice.
        function test_iconShownByName() {
            const dialog = openDialog()
            const menu = find(dialog.contentItem, "newHmiIconMenu")
            const glyph = find(menu, "newHmiIconGlyph")
            const label = find(menu, "newHmiIconLabel")
            compare(menu.currentIndex, 1)
            compare(menu.displayText, "Plant")
            compare(label.text, "Plant")
            verify(label.visible && label.width > 0)
            compare(glyph.text, Glyphs.fontAwesomeByName("solid industry-windows"))

            menu.popup.open()
            const pump = find(menu.popup.contentItem, "newHmiIconChoice_2")
            tryVerify(() => menu.popup.opened)
            mouseClick(pump)
            tryVerify(() => !menu.popup.visible)
            compare(dialog.controller.iconName, "solid pump")
            compare(label.text, "Pumping Station")
            compare(glyph.text, Glyphs.fontAwesomeByName("solid pump"))
        }

        // Role names come from the service: each drop-down shows a marked-up name as the literal text.
        function test_roleNamesArePlainText() {
            const markup = "<b>x</b><img src=y>"
            const dialog = openDialog(markup)
            for (const name of ["newHmiViewRole", "newHmiEditRole", "newHmiSendCommandRole"]) {
                const combo = find(dialog.contentItem, name)
                const shown = find(combo, "roleShown")
                compare(shown.text, markup)
                compare(shown.textFormat, Text.PlainText)
                combo.popup.open()
                tryVerify(() => combo.popup.opened)
                const entry = find(combo.popup.contentItem, "roleChoice_0")
                compare(entry.contentItem.text, markup)
                compare(entry.contentItem.textFormat, Text.PlainText)
                combo.popup.close()
                tryVerify(() => !combo.popup.visible)
            }
        }

        // The dialog closes at once; a second press while it goes, or a call behind the button, makes
        // no second HMI.
        function test_createActsOnce() {
            const dialog = openDialog()
            dialog.controller.title = "Booster"
            const create = find(dialog, "newHmiCreate")
            mouseClick(create)
            mouseClick(create)
            dialog.controller.create()
            tryCompare(host, "openCount", 0)
            tryVerify(() => NewHmiTest.createdHmis().length > 0)
            wait(100)
            compare(NewHmiTest.createdHmis(), ["Booster"])
        }
    }
}
