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

        function openDialog() {
            NewHmiTest.open()
            compare(host.openCount, 1)
            const dialog = find(host, "newHmiDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        // The icon drop-down names the icon chosen, "Plant" at first.
        function test_iconShownByName() {
            const dialog = openDialog()
            const menu = find(dialog.contentItem, "newHmiIconMenu")
            compare(menu.displayText, "Plant")
            dialog.controller.iconName = "solid pump"
            compare(menu.displayText, "Pumping Station")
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
