import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxContactsTest

// The flow meters page in a real scene over the shared stand-in. The TestCase itself is invisible: the
// views are created in this visible root.
Item {
    id: root
    width: 800
    height: 700

    TestCase {
        id: testCase
        name: "FlowMetersPage"
        when: windowShown

        readonly property string oneMeter:
            '[{"id": 203, "name": "Booster Bypass", "locationName": "North Lift Station", "flowToday": 12,'
            + ' "flowYesterday": null, "flowThisWeek": 3.75, "flowLastWeek": 1e21, "flowThisMonth": 84,'
            + ' "flowLastMonth": 0.5}]'

        Component {
            id: pageComponent
            FlowMetersPage { width: root.width; height: root.height }
        }

        function cleanup() { ContactsTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function meterReads() {
            return ContactsTest.requests().filter(line => line === "GET flowmeter/account/" + ContactsTest.accountId).length
        }

        // The first loaded state, then its one reload.
        function openPage(meters, status) {
            ContactsTest.reset("[]", meters)
            if (status !== 200)
                ContactsTest.answer("meters", status, meters)
            const page = createTemporaryObject(pageComponent, root)
            tryVerify(() => meterReads() === 2 && !page.controller.refreshing, 5000)
            return page
        }

        function test_tile() {
            const page = openPage(oneMeter, 200)
            const list = find(page, "flowMetersList")
            verify(list.visible)
            verify(!find(page, "flowMetersEmptyView").visible)
            waitForItemPolished(list)
            const tile = find(list, "flowMeterTile")
            compare(find(tile, "flowMeterColumn").height, 170)
            compare(find(tile, "flowMeterName").text, "Booster Bypass")
            const lines = Array.from(find(tile, "flowMeterColumn").children)
                .filter(item => item.objectName === "flowMeterLine")
            compare(lines.map(line => line.text),
                    ["Location: North Lift Station", "Flow Today: 12.0 ", "Yesterday : null ", "This Week : 3.75 ",
                     "Last Week : 1e+21 ", "This Month: 84.0 ", "Last Month: 0.5 "])
            verify(lines.every(line => line.minimumPixelSize === 15 && line.fontSizeMode === Text.Fit))
            // The lines share the height under the header equally.
            verify(lines.every(line => Math.abs(line.height - lines[0].height) < 1))

            // The menu's entries only close it.
            mouseClick(find(tile, "flowMeterMenuButton"))
            const menu = find(tile, "flowMeterMenu")
            tryVerify(() => menu.opened)
            const entries = [0, 1, 2].map(index => menu.itemAt(index))
            compare(entries.map(entry => entry.text), ["Settings", "View Trends", "Snooze Alerts"])
            const reads = ContactsTest.requests().length
            mouseClick(entries[1])
            tryVerify(() => !menu.visible)
            compare(ContactsTest.requests().length, reads)
        }

        // No meters (404 included): the empty view in place of the list, and pulling it reads nothing.
        function test_emptyView_data() {
            return [{ tag: "empty list", status: 200 }, { tag: "404", status: 404 }]
        }
        function test_emptyView(data) {
            const page = openPage("[]", data.status)
            const empty = find(page, "flowMetersEmptyView")
            verify(empty.visible)
            verify(!find(page, "flowMetersList").visible)
            compare(find(empty, "flowMetersEmptyTitle").text, "No Flow Meters Found")
            compare(find(empty, "flowMetersEmptyTitle").font.pixelSize, 20)
            verify(find(empty, "flowMetersEmptyTitle").font.bold)
            compare(find(empty, "flowMetersEmptyText").text, "Flow meters configured for your account\nwill appear here.")
            compare(find(empty, "flowMetersEmptyGlyph").font.pixelSize, 64)
            const reads = meterReads()
            mouseDrag(find(page, "flowMetersMainView"), root.width / 2, 100, 0, 300)
            wait(100)
            compare(meterReads(), reads)
        }

        // A failed reload shows the error view; its retry asks the service, behind the overlay.
        function test_errorViewRetry() {
            const page = openPage(oneMeter, 200)
            ContactsTest.answer("meters", 500, '{"error": "down"}')
            page.controller.refresh()
            const error = find(page, "flowMetersErrorView")
            tryVerify(() => error.visible, 5000)
            compare(error.title, "Brenvox Flow Meters")
            ContactsTest.answer("meters", 200, oneMeter, 300)
            mouseClick(find(error, "tryAgainButton"))
            tryVerify(() => page.controller.refreshing, 5000)
            verify(find(page, "flowMetersOverlay").visible)
            tryVerify(() => !page.controller.refreshing && find(page, "flowMetersList").visible, 5000)
            compare(meterReads(), 4)
        }

        // Nothing was shown yet: the retry's read shows the loading view, not the empty view under the
        // overlay.
        function test_retryAfterAFailedFirstLoad() {
            ContactsTest.reset("[]", oneMeter)
            ContactsTest.answer("meters", 500, '{"error": "down"}')
            const page = createTemporaryObject(pageComponent, root)
            const error = find(page, "flowMetersErrorView")
            tryVerify(() => error.visible, 5000)
            ContactsTest.answer("meters", 200, oneMeter, 400)
            mouseClick(find(error, "tryAgainButton"))
            const loading = find(page, "flowMetersLoadingView")
            tryVerify(() => loading.visible, 2000)
            verify(!find(page, "flowMetersMainView").visible)
            wait(200)
            verify(loading.visible)
            verify(!find(page, "flowMetersMainView").visible)
            tryVerify(() => find(page, "flowMetersList").visible, 5000)
            verify(!find(page, "flowMetersEmptyView").visible)
        }
    }
}
