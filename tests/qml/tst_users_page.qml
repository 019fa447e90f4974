import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxUsersTest

// The users page in a real scene, its users from the cache or the shared stand-in. The TestCase itself is
// invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 700

    TestCase {
        id: testCase
        name: "UsersPage"
        when: windowShown

        readonly property var accountRoles: [
            { id: 1, name: "Add User" }, { id: 2, name: "Alert Contacts" }, { id: 3, name: "Locations" },
            { id: 4, name: "HMI" }, { id: 8, name: "HMI Edit" }
        ]
        readonly property string fourUsers: '[{"userId": 1, "first": "Olivia", "last": "Marsh", "userName": "operator", "roles": [2]},'
            + '{"userId": 2, "first": "Theo", "last": "Brandt", "userName": "technician", "roles": [3]},'
            + '{"userId": 3, "first": "Grace", "last": "Whitfield", "userName": "administrator", "roles": [1]},'
            + '{"userId": 4, "first": "Nora", "last": "Lind", "userName": "viewer", "roles": []}]'

        Component {
            id: pageComponent
            UsersPage { width: root.width; height: root.height }
        }
        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }

        function init() { UsersTest.reset() }
        function cleanup() { UsersTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function compareColour(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page !== null)
            return page
        }

        function mainView(page) {
            tryVerify(() => findChild(page, "usersMainView") !== null, 5000)
            return findChild(page, "usersMainView")
        }

        function tiles(page) {
            const list = find(mainView(page), "usersList")
            waitForItemPolished(list)
            return Array.from(list.contentItem.children).filter(item => item.objectName === "userTile")
                .sort((a, b) => a.index - b.index)
        }

        function badgesOf(tile) {
            const flow = find(tile, "userBadges")
            return Array.from(flow.children).filter(item => item.objectName === "userBadge")
        }

        function test_tiles_data() {
            return [
                { tag: "signed-in user, five roles", user: { userId: 1, first: "olivia", last: "marsh", email: "o@demo.example",
                                                  roles: [2, 3, 4, 8, 9] },
                  initials: "OM", name: "olivia marsh", self: true, badges: ["Alert Contacts", "Locations", "HMI"] },
                { tag: "empty first name, no e-mail", user: { userId: 2, first: "", last: "quinn", email: "", roles: [1] },
                  initials: "Q", name: "quinn", self: false, badges: ["Add User"] },
                { tag: "a first name only", user: { userId: 7, first: "Ann", last: "", email: "a@demo.example", roles: [1] },
                  initials: "A", name: "Ann", self: false, badges: ["Add User"] },
                { tag: "unknown role id", user: { userId: 3, first: "Felix", last: null, email: "f@demo.example", roles: [3, 42] },
                  initials: "F", name: "Felix", self: false, badges: ["Locations", "Unknown"] },
                { tag: "no roles", user: { userId: 4, first: "Nora", last: "Lind", email: "n@demo.example", roles: [] },
                  initials: "NL", name: "Nora Lind", self: false, badges: ["No roles"] },
                { tag: "roles null", user: { userId: 5, first: "Sam", last: "Okafor", email: "s@demo.example", roles: null },
                  initials: "SO", name: "Sam Okafor", self: false, badges: ["No roles"] },
                { tag: "no names, no id", user: { email: "x@demo.example", roles: [4] },
                  initials: "", name: "", self: false, badges: ["HMI"] },
            ]
        }
        function test_tiles(data) {
            UsersTest.setAccountRoles(accountRoles)
            UsersTest.signIn(1)
            UsersTest.cacheUsers(JSON.stringify([data.user]))
            const page = openPage()
            const shown = tiles(page)
            compare(shown.length, 1)
            const tile = shown[0]

            compare(find(tile, "userInitials").text, data.initials)
            compareColour(find(tile, "userInitials").color, "#FFFFFF", "initials")
            verify(find(tile, "userInitials").font.bold)
            compareColour(find(tile, "userAvatar").color, data.self ? "#4CAF50" : "#2196F3", "avatar")
            const name = find(tile, "userName")
            compare(name.text, data.name)
            verify(!name.truncated, "the whole name is shown")
            compare(name.font.family, "Overpass")
            if (data.name !== "")
                compare(name.fontInfo.family, "Overpass")
            compare(name.font.pixelSize, 18)
            compare(name.font.weight, Font.DemiBold)
            const chip = find(tile, "userYouChip")
            compare(chip.visible, data.self)
            if (data.self) {
                const you = find(chip, "userYouText")
                compare(you.text, "You")
                compare(you.font.pixelSize, 10)
                compare(you.font.weight, Font.DemiBold)
                verify(you.x + chip.x > name.x, "after the name")
            }
            const email = find(tile, "userEmail")
            compare(email.visible, data.user.email !== "")
            compare(email.text, data.user.email)
            compare(email.font.family, "Overpass")
            compare(email.font.pixelSize, 12)

            const badges = badgesOf(tile)
            compare(badges.map(badge => find(badge, "userBadgeText").text), data.badges)
            const noRoles = data.badges[0] === "No roles"
            for (const badge of badges) {
                compareColour(badge.color, noRoles ? "#E0E0E0" : "#BBDEFB", "badge")
                const text = find(badge, "userBadgeText")
                compare(text.font.family, "Montserrat")
                compare(text.font.pixelSize, 10)
                compareColour(text.color, noRoles ? "#616161" : "#1565C0", "badge text")
            }
            compareColour(find(tile, "editUserIcon").color, "#607D8B", "edit button")
        }

        // Each tile's edit button stores its own user.
        function test_editButtonSelectsItsUser() {
            createTemporaryObject(hostComponent, root)
            UsersTest.cacheUsers(fourUsers)
            const page = openPage()
            const shown = tiles(page)
            compare(shown.map(tile => find(tile, "userName").text),
                    ["Olivia Marsh", "Theo Brandt", "Grace Whitfield", "Nora Lind"])
            mouseClick(find(shown[2], "editUserButton"))
            compare(UsersTest.selectedUserName(), "administrator")
            mouseClick(find(shown[1], "editUserButton"))
            compare(UsersTest.selectedUserName(), "technician")
        }

        function test_emptyViewKeepsTheAddButton() {
            const host = createTemporaryObject(hostComponent, root)
            UsersTest.answerUsers(200, "[]")
            const page = openPage()
            const view = mainView(page)
            const empty = find(view, "usersEmptyView")
            verify(empty.visible)
            verify(!find(view, "usersList").visible)
            compare(find(empty, "usersEmptyTitle").text, "No Users Found")
            compare(find(empty, "usersEmptyTitle").font.pixelSize, 20)
            compare(find(empty, "usersEmptyTitle").font.weight, Font.DemiBold)
            compare(find(empty, "usersEmptyText").text, "Users for your account\nwill appear here.")
            compare(find(empty, "usersEmptyText").lineCount, 2)
            compare(find(empty, "usersEmptyGlyph").text, Glyphs.fontAwesome(0xf0c0, true))
            compare(find(empty, "usersEmptyGlyph").font.pixelSize, 64)
            compare(find(view, "usersTitle").text, "Brenvox Users")
            compare(find(page, "pageDrawer").page, PageFrame.Users)

            const add = find(view, "addUserButton")
            verify(add.visible)
            compare(add.ToolTip.text, "Add User")
            compareColour(find(add, "addUserButtonBackground").color, "#F44336", "add button")
            compareColour(find(add, "addUserIcon").color, "#FFFFFF", "plus")
            // No account is loaded, so adding is refused and the role cannot be named.
            mouseClick(add)
            tryVerify(() => findChild(host, "rolePermissionDeniedDialog") !== null, 5000)
            const dialog = findChild(host, "rolePermissionDeniedDialog")
            tryVerify(() => dialog.opened)
            compare(UsersTest.usersReads(), 1)
        }

        function test_overlayOnlyWhileRefreshing() {
            UsersTest.cacheUsers(fourUsers)
            const page = openPage()
            const view = mainView(page)
            const overlay = find(view, "refreshOverlay")
            verify(!overlay.visible)
            compare(UsersTest.usersReads(), 0)

            UsersTest.answerUsers(200, fourUsers, 400)
            page.controller.refresh()
            tryVerify(() => overlay.visible, 2000)
            compare(find(overlay, "refreshText").text, "Refreshing Users...")
            compareColour(find(overlay, "refreshSpinner").color, "#4CAF50", "spinner")
            const corner = overlay.mapToItem(root, overlay.width, overlay.height)
            verify(root.width - corner.x <= 32 && root.height - corner.y <= 32, "near the bottom right corner")
            tryVerify(() => !overlay.visible, 5000)
            compare(page.controller.view, UsersPageState.Main)
            compare(UsersTest.usersReads(), 1)
        }

        function pull(list, distance) {
            const x = list.width / 2
            let y = 40
            mousePress(list, x, y)
            const steps = 12
            for (let step = 1; step <= steps; ++step)
                mouseMove(list, x, y + distance * step / steps, 16)
            mouseRelease(list, x, y + distance)
        }

        // A short pull does nothing; a long one and its release post one refresh.
        function test_mousePullRefreshesOnce() {
            UsersTest.cacheUsers(fourUsers)
            const page = openPage()
            const view = mainView(page)
            const list = find(view, "usersList")
            tiles(page)
            UsersTest.answerUsers(200, fourUsers, 300)

            pull(list, 30)
            tryVerify(() => !list.moving, 3000)
            compare(page.controller.refreshing, false)
            pull(list, 300)
            tryVerify(() => page.controller.refreshing, 2000)
            tryVerify(() => !page.controller.refreshing && !list.moving, 5000)
            compare(UsersTest.usersReads(), 1)
        }

        // A failed load: the app bar with the drawer's menu button, the message, and "Try Again".
        function test_errorView() {
            UsersTest.answerUsers(500, '{"errorMsg": "down"}', 300)
            const page = openPage()
            const loading = find(page, "loadingScaffold")
            compare(loading.title, "Brenvox Users")
            compare(loading.steps, ["Users"])
            compare(loading.currentStep, 0)

            tryVerify(() => findChild(page, "usersErrorView") !== null, 5000)
            const view = findChild(page, "usersErrorView")
            compare(find(view, "usersErrorTitle").text, "Error Loading Users")
            compareColour(find(view, "usersErrorTitle").color, "#F44336", "title")
            compare(find(view, "usersErrorTitle").font.pixelSize, 20)
            compare(find(view, "usersErrorMessage").text,
                    'Error: Exception: Error fetching users: HTTP request failed [bad response]\nError: {"errorMsg":"down"}')
            compare(find(view, "usersErrorMessage").font.pixelSize, 14)
            compareColour(find(view, "usersErrorMessage").color, "#9E9E9E", "message")
            compare(find(view, "usersErrorGlyph").text, Glyphs.fontAwesome(0xf071, true))
            compare(find(view, "usersErrorGlyph").font.pixelSize, 64)
            compareColour(find(view, "usersErrorGlyph").color, "#F44336", "glyph")
            compare(findChild(page, "addUserButton"), null)
            const retry = find(view, "tryAgainButton")
            compare(retry.text, "Try Again")
            verify(retry.y > find(view, "usersErrorMessage").y, "under the message")

            const drawer = find(page, "pageDrawer")
            compare(drawer.page, PageFrame.Users)
            mouseClick(find(view, "appBarMenuButton"))
            tryVerify(() => drawer.position === 1)
        }

        // "Try Again" reads the users from the service, after a failed first load and after a failed
        // pull-to-refresh alike (then the cache still holds the old list).
        function test_tryAgainReadsTheUsers_data() {
            return [
                { tag: "first load", cached: false },
                { tag: "refresh", cached: true },
            ]
        }
        function test_tryAgainReadsTheUsers(data) {
            if (data.cached)
                UsersTest.cacheUsers(fourUsers)
            else
                UsersTest.answerUsers(500, '{"errorMsg": "down"}')
            const page = openPage()
            if (data.cached) {
                compare(tiles(page).length, 4)
                UsersTest.answerUsers(500, '{"errorMsg": "down"}')
                page.controller.refresh()
            }
            tryVerify(() => findChild(page, "usersErrorView") !== null, 5000)
            compare(UsersTest.usersReads(), 1)

            UsersTest.answerUsers(200, '[{"userId": 9, "first": "Ida", "last": "Moss", "userName": "ida", "roles": []}]')
            mouseClick(find(findChild(page, "usersErrorView"), "tryAgainButton"))
            tryVerify(() => UsersTest.usersReads() === 2, 5000)
            tryVerify(() => tiles(page).length === 1, 5000)
            compare(find(tiles(page)[0], "userName").text, "Ida Moss")
            compare(UsersTest.cachedUserNames(), ["ida"])
        }
    }
}
