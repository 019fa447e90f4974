import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxFrameTest
import BrenvoxDevicesTest
import BrenvoxAlertsTest
import BrenvoxContactsTest
import BrenvoxUsersTest

// The page drawer, its dialogs and the message bars in a real scene. The TestCase itself is invisible:
// the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 760

    TestCase {
        id: testCase
        name: "PageDrawer"
        when: windowShown

        readonly property var titles: ["HMI", "Graphs", "Devices", "Flow Meters", "Alerts", "Alert Contacts",
                                       "Users", "Support", "Delete Account", "Logout"]
        readonly property var keys: ["hmi", "graphs", "devices", "flowMeters", "alerts", "alertContacts",
                                     "users", "support", "deleteAccount", "logout"]
        readonly property var glyphs: [0xf015, 0xf201, 0xf2db, 0xf625, 0xf0f3, 0xf2b9, 0xf0c0, 0xf590, 0xf235, 0xf2f5]

        Component {
            id: pageComponent
            Item {
                property alias drawer: drawer
                width: 800
                height: 760
                PageDrawer { id: drawer; anchors.fill: parent }
            }
        }
        Component {
            id: stackComponent
            NavigatorStack {
                width: 800
                height: 760
            }
        }
        Component {
            id: usersPage
            Item {
                property alias drawer: drawer
                PageDrawer { id: drawer; anchors.fill: parent; page: PageFrame.Users }
            }
        }
        Component {
            id: alertsPage
            FrameTestPage {}
        }
        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        Component { id: devicesListPage; DevicesPage {} }
        Component { id: alertsListPage; AlertsPage {} }
        Component { id: alertContactsListPage; AlertContactsPage {} }
        Component { id: flowMetersListPage; FlowMetersPage {} }
        Component { id: usersListPage; UsersPage {} }
        Component {
            id: toastHostComponent
            ToastHost {}
        }

        function init() { FrameTest.reset() }
        function cleanup() {
            FrameTest.finish()
            DevicesTest.finish()
            AlertsTest.finish()
            ContactsTest.finish()
            UsersTest.finish()
        }

        // The toast host's bar and toasts stand in popups: searched through what they show.
        function search(parentItem, name) {
            const item = findChild(parentItem, name)
            if (item === null && parentItem.barArea !== undefined)
                return findChild(parentItem.barArea, name) ?? findChild(parentItem.toastArea, name)
            return item
        }
        function find(parentItem, name) {
            const item = search(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function compareColour(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
        }

        function openDrawer(page, properties) {
            const made = createTemporaryObject(pageComponent, root, {})
            const drawer = made.drawer
            drawer.page = page
            for (const name in properties)
                drawer[name] = properties[name]
            drawer.open()
            tryVerify(() => drawer.position === 1)
            return drawer
        }

        // Taps a tile, scrolling it into view first.
        function tap(drawer, key) {
            const list = find(drawer, "drawerTiles")
            list.positionViewAtIndex(keys.indexOf(key), ListView.Contain)
            const tile = find(drawer, "drawerTile_" + key)
            mouseClick(tile)
        }

        function test_look() {
            const drawer = openDrawer(PageFrame.Users, {})
            const panel = find(drawer, "drawerPanel")
            compareColour(panel.color, "#F44336", "background")
            compare(panel.width, 304)
            compare(panel.x, 0)
            const logo = find(drawer, "drawerLogo")
            tryCompare(logo, "status", Image.Ready)
            verify(logo.source.toString().endsWith("assets/logo.png"))
            compareColour(logo.parent.color, "#FFFFFF", "header")
            const list = find(drawer, "drawerTiles")
            for (let i = 0; i < keys.length; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const tile = find(drawer, "drawerTile_" + keys[i])
                compare(tile.height, 56)
                const title = find(tile, "drawerTitle_" + keys[i])
                compare(title.text, titles[i])
                compare(title.font.family, "Montserrat")
                compare(title.fontInfo.family, "Montserrat")
                compare(title.font.pixelSize, 16)
                compareColour(title.color, "#FFFFFF", titles[i] + " title")
                const glyph = find(tile, "drawerGlyph_" + keys[i])
                compare(glyph.text, String.fromCodePoint(glyphs[i]), titles[i] + " glyph")
                compare(glyph.font.family, "Font Awesome 6 Free")
                compare(glyph.font.weight, 900)
                compareColour(glyph.color, "#FFFFFF", titles[i] + " glyph")
                const border = find(tile, "drawerTileBorder_" + keys[i])
                compare(border.border.width, 2)
                compareColour(border.border.color, "#FFFFFF", titles[i] + " border")
            }
        }

        function test_glyphsPerPage_data() {
            const alternate = ["hmi", "devices", "flowMeters", "alerts", "logout"]
            return [
                { tag: "users", page: PageFrame.Users, alternate: [] },
                { tag: "alert contacts", page: PageFrame.AlertContacts, alternate: [] },
                { tag: "alerts", page: PageFrame.Alerts, alternate: alternate },
                { tag: "flow meters", page: PageFrame.FlowMeters, alternate: alternate },
                { tag: "devices", page: PageFrame.Devices, alternate: alternate },
                { tag: "home as its page states", page: PageFrame.Home, alternate: ["graphs", "users"],
                  stated: ["graphs", "users"] },
            ]
        }
        function test_glyphsPerPage(data) {
            const drawer = openDrawer(data.page, data.stated ? { alternateGlyphEntries: data.stated } : {})
            // U+E66C is not in the free font: the glyph table draws its substitute.
            const substitute = Glyphs.fontAwesome(0xe66c, true)
            verify(substitute !== String.fromCodePoint(0xe66c))
            const list = find(drawer, "drawerTiles")
            for (let i = 0; i < keys.length; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const glyph = find(drawer, "drawerGlyph_" + keys[i])
                const expected = data.alternate.includes(keys[i]) ? substitute : String.fromCodePoint(glyphs[i])
                compare(glyph.text, expected, keys[i])
            }
        }

        function test_usersClosesTheDrawerOnItsOwnPage() {
            const stack = createTemporaryObject(stackComponent, root, { initialItem: usersPage })
            const drawer = stack.currentItem.drawer
            drawer.open()
            tryVerify(() => drawer.position === 1)
            tap(drawer, "users")
            compare(drawer.opened, false)
            tryCompare(drawer, "visible", false)
            compare(stack.depth, 1)
        }

        function test_ownEntryPushesANewPageOverTheOpenDrawer() {
            NavigationService.registerRoute("/alerts", Qt.resolvedUrl("FrameTestPage.qml"))
            const stack = createTemporaryObject(stackComponent, root, { initialItem: alertsPage })
            const first = stack.currentItem
            first.drawer.open()
            tryVerify(() => first.drawer.position === 1)
            FrameTest.recordPageExit(first.drawer.frame)
            tap(first.drawer, "alerts")
            tryCompare(stack, "depth", 2)
            verify(stack.currentItem !== first, "a new alerts page")
            compare(stack.currentItem.objectName, "frameTestPage")
            verify(!stack.currentItem.drawer.opened)
            // The drawer was left open under the new page.
            verify(first.drawer.opened)
            compare(FrameTest.steps, ["pageExit"])
        }

        function openSupportInfo(page) {
            const host = createTemporaryObject(hostComponent, root)
            const drawer = openDrawer(page, {})
            tap(drawer, "support")
            compare(drawer.opened, false)
            compare(host.openCount, 1)
            const dialog = find(host, "supportInfoDialog")
            tryVerify(() => dialog.opened)
            return { host: host, dialog: dialog }
        }

        function test_supportInfo() {
            const opened = openSupportInfo(PageFrame.Users)
            const dialog = opened.dialog
            compare(find(dialog, "supportInfoTitle").text, "Support Info")
            const call = find(dialog, "supportInfoCall")
            const email = find(dialog, "supportInfoEmail")
            compare(call.text, "Call: " + ViewTest.supportPhone)
            compare(email.text, "Email: " + ViewTest.supportEmail)
            compareColour(call.color, "#2196F3", "call")
            compareColour(email.color, "#2196F3", "email")
            verify(email.y > call.y, "one above the other")

            mouseClick(call)
            mouseClick(email)
            compare(FrameTest.openedLinks, ["tel:" + ViewTest.supportPhone, "mailto:" + ViewTest.supportEmail])
            verify(dialog.opened, "stays open")

            compare(find(dialog, "supportInfoClose").text, "Close")
            mouseClick(find(dialog, "supportInfoClose"))
            tryCompare(opened.host, "openCount", 0)
        }

        function test_supportInfoWarnsOnTheAlertsPage() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            FrameTest.linksOpen = false
            const opened = openSupportInfo(PageFrame.Alerts)
            mouseClick(find(opened.dialog, "supportInfoEmail"))
            const bar = find(toasts, "messageBar")
            verify(bar.visible)
            compare(find(toasts, "messageBarText").text, "Could not launch email")
            compare(ToastService.messageBarDurationMs, 4000)
            compare(FrameTest.openedLinks, [])
            // A tap outside closes it.
            mouseClick(root, 5, 5)
            tryCompare(opened.host, "openCount", 0)
        }

        function openDeletion(host) {
            const drawer = openDrawer(PageFrame.Users, {})
            tap(drawer, "deleteAccount")
            compare(drawer.opened, false)
            const dialog = find(host, "accountDeletionDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        function test_accountDeletion() {
            const host = createTemporaryObject(hostComponent, root)
            FrameTest.answerDeletion(200)
            let dialog = openDeletion(host)
            compare(find(dialog, "accountDeletionTitle").text, "Delete Account")
            compare(find(dialog, "accountDeletionMessage").text,
                    "Are you sure you want to request account deletion? This will submit a request to our support team to remove your account and associated data. You will be contacted to confirm before any action is taken.")
            compare(find(dialog, "accountDeletionReasonLabel").text, "Reason (optional)")
            compare(find(dialog, "accountDeletionCancel").text, "Cancel")
            const request = find(dialog, "accountDeletionRequest")
            compare(request.text, "Request Deletion")
            compareColour(request.Material.foreground, "#F44336", "Request Deletion")
            const reason = find(dialog, "accountDeletionReason")
            compare(reason.text, "")
            // Three lines high, however much is typed.
            const emptyHeight = reason.height
            verify(emptyHeight >= 3 * reason.font.pixelSize)
            mouseClick(reason)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Y)
            keyClick(Qt.Key_E)
            compare(reason.text, "bye")
            compare(reason.height, emptyHeight)

            // A second press while the dialog goes sends nothing more.
            mouseClick(request)
            mouseClick(request)
            tryVerify(() => FrameTest.deletionBodies().length === 1, 5000)
            compare(FrameTest.deletionBodies(), ['{"reason":"bye"}'])
            tryVerify(() => findChild(host, "deletionRequestSubmittedDialog") !== null, 5000)
            const confirmation = findChild(host, "deletionRequestSubmittedDialog")
            tryVerify(() => confirmation.opened)
            compare(find(confirmation, "deletionRequestSubmittedTitle").text, "Request Submitted")
            compare(find(confirmation, "deletionRequestSubmittedMessage").text,
                    "Your account deletion request has been submitted. Our support team will contact you to confirm the deletion.")
            mouseClick(find(confirmation, "deletionRequestSubmittedOk"))
            tryCompare(host, "openCount", 0)

            // A new opening starts with an empty field; Cancel sends nothing.
            dialog = openDeletion(host)
            compare(find(dialog, "accountDeletionReason").text, "")
            mouseClick(find(dialog, "accountDeletionCancel"))
            tryCompare(host, "openCount", 0)
            compare(FrameTest.deletionBodies().length, 1)
        }

        function test_accountDeletionFailureShowsTheMessageBar() {
            const host = createTemporaryObject(hostComponent, root)
            const toasts = createTemporaryObject(toastHostComponent, root)
            FrameTest.answerDeletion(201)
            const dialog = openDeletion(host)
            mouseClick(find(dialog, "accountDeletionRequest"))
            tryVerify(() => search(toasts, "messageBar") !== null, 5000)
            verify(find(toasts, "messageBar").visible)
            compare(find(toasts, "messageBarText").text,
                    "Failed to submit request. Please contact " + ViewTest.supportEmail + ".")
            compare(FrameTest.deletionBodies(), ['{"reason":""}'])
            compare(host.openCount, 0)
        }

        // The first load of each page fails; the page's own helper sets up its session.
        function failFirstLoad(tag) {
            const down = '{"error": "down"}'
            switch (tag) {
            case "devices":
                DevicesTest.reset()
                DevicesTest.answer("devices", 500, down)
                break
            case "alerts":
                AlertsTest.reset()
                AlertsTest.answer("alerts", 500, down)
                break
            case "alert contacts":
                ContactsTest.reset("[]", "[]")
                ContactsTest.answer("alerts", 500, down)
                break
            case "flow meters":
                ContactsTest.reset("[]", "[]")
                ContactsTest.answer("meters", 500, down)
                break
            case "users":
                UsersTest.reset()
                UsersTest.answerUsers(500, down)
                break
            }
        }

        // While its data cannot be read, a page's error view still leads to every other page and to the
        // logout, through the same drawer as its list.
        function test_errorViewKeepsTheDrawer_data() {
            return [
                { tag: "devices", page: devicesListPage, errorView: "devicesErrorView" },
                { tag: "alerts", page: alertsListPage, errorView: "alertsErrorView" },
                { tag: "alert contacts", page: alertContactsListPage, errorView: "alertContactsErrorView" },
                { tag: "flow meters", page: flowMetersListPage, errorView: "flowMetersErrorView" },
                { tag: "users", page: usersListPage, errorView: "usersErrorView" },
            ]
        }
        function test_errorViewKeepsTheDrawer(data) {
            NavigationService.registerRoute("/devices", Qt.resolvedUrl("NavigatorTestPage.qml"))
            NavigationService.registerRoute("/login", Qt.resolvedUrl("NavigatorTestPage.qml"))
            failFirstLoad(data.tag)
            // Made after the page's helper, so that this stack is the navigator.
            const stack = createTemporaryObject(stackComponent, root, { initialItem: data.page })
            const page = stack.currentItem
            tryVerify(() => findChild(page, data.errorView) !== null && findChild(page, data.errorView).visible,
                      5000)
            const errorView = findChild(page, data.errorView)
            verify(find(errorView, "tryAgainButton").visible)
            const menuButton = find(errorView, "appBarMenuButton")
            verify(menuButton.visible)
            const drawer = find(page, "pageDrawer")
            verify(!drawer.opened)
            mouseClick(menuButton)
            tryVerify(() => drawer.position === 1)

            tap(drawer, "devices")
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, "navigatorTestPage")
            stack.pop(StackView.Immediate)
            compare(stack.currentItem, page)
            // The entry left the drawer open under the page it pushed.
            verify(drawer.opened)
            tap(drawer, "logout")
            tryVerify(() => stack.depth === 1 && stack.currentItem.objectName === "navigatorTestPage", 5000)
        }
    }
}
