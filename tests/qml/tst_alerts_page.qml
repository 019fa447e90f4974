import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxAlertsTest

// The alerts page in a real scene, its lists answered by the shared stand-in, its tiles drawn at a fixed
// moment. The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 700

    TestCase {
        id: testCase
        name: "AlertsPage"
        when: windowShown

        readonly property string noon: "2026-03-01T12:00:00.000Z"
        readonly property var slotNames: ["Level high", "Pressure low", "Flow stopped"]

        // Pumps 1 to 4 in North Yard, valves 5 to 8 in South Yard, each a "KV" device with three slots.
        function devices() {
            const list = []
            for (let n = 1; n <= 8; ++n) {
                const id = 300 + n
                const channels = [1, 2, 3].map(slot => ({ id: id * 10 + slot, deviceId: id, channelId: String(slot),
                                                          channelName: "Input " + slot }))
                list.push({ id: id, name: (n <= 4 ? "Pump " : "Valve ") + n, serialNumber: "SN-" + id,
                            partNumber: "KV-200", locationId: n <= 4 ? 1 : 2, accountId: 42, channels: channels,
                            snoozes: [] })
            }
            return list
        }

        readonly property var locations: [{ id: 1, name: "North Yard", accountId: 42 },
                                          { id: 2, name: "South Yard", accountId: 42 }]

        // One definition per device and slot; slot 1's newest entry has not cleared.
        function definitions(extra) {
            const list = []
            for (let n = 1; n <= 8; ++n) {
                for (let slot = 1; slot <= 3; ++slot) {
                    const id = 9000 + n * 10 + slot
                    list.push({
                        alertDefinition: { id: id, accountId: 42, name: slotNames[slot - 1], isActive: 1,
                                           action: "OnThreshold(5,>0,text,email)", locationId: n <= 4 ? 1 : 2,
                                           channelId: slot, deviceId: 300 + n, bitmask: 65535 },
                        alertHistory: [{ id: id * 10, alertDefinitionId: id, setReadingId: 1,
                                         clearReadingId: slot === 1 ? 0 : 5, timeStamp: "2026-03-01T11:58:00.000Z" }],
                        alertContacts: []
                    })
                }
            }
            if (extra)
                list.push({ alertDefinition: { id: 9999, accountId: 42, name: "Added later", isActive: 0,
                                               action: "OnInactivity(email)", locationId: 2, channelId: 1,
                                               deviceId: 308, bitmask: 65535 },
                            alertHistory: [], alertContacts: [] })
            return JSON.stringify({ alertDefinitions: list, alertContacts: [] })
        }

        Component {
            id: pageComponent
            AlertsPage { width: root.width; height: root.height }
        }

        function init() {
            AlertsTest.reset()
            AlertsTest.answer("devices", 200, JSON.stringify(devices()))
            AlertsTest.answer("locations", 200, JSON.stringify(locations))
            AlertsTest.answer("alerts", 200, definitions(false))
        }
        function cleanup() { AlertsTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openPage() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page !== null)
            AlertsTest.attach(page.controller, noon)
            tryVerify(() => page.controller.phase === ListPageController.Content, 5000)
            return page
        }

        // The drawn tiles in list order.
        function drawn(page) {
            const list = find(page, "alertsList")
            waitForItemPolished(list)
            return Array.from(list.contentItem.children)
                .filter(item => item.objectName.startsWith("alertTile_") && item.visible)
                .sort((a, b) => a.index - b.index)
        }

        function type(page, text) {
            const field = find(page, "alertsSearchField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const character of text)
                keyClick(character)
        }

        function pull(list, distance) {
            const x = list.width / 2
            const y = 40
            mousePress(list, x, y)
            const steps = 12
            for (let step = 1; step <= steps; ++step)
                mouseMove(list, x, y + distance * step / steps, 16)
            mouseRelease(list, x, y + distance)
        }

        function test_tilesAndTheirTexts() {
            const page = openPage()
            compare(find(page, "alertsTitle").text, "Brenvox Alerts")
            const list = find(page, "alertsList")
            compare(list.count, 24)
            const first = drawn(page)[0]
            compare(find(first, "alertTitle").text, "Level high")
            compare(find(first, "alertSubtitle").text, "North Yard - Pump 1")
            compare(find(first, "statusIcon").kind, "warning")
            compare(find(drawn(page)[1], "statusIcon").kind, "check")
            verify(!find(first, "alertContent").visible)
            mouseClick(find(first, "alertExpander"))
            tryVerify(() => find(first, "alertContent").visible)
            compare(find(first, "triggerText").text,
                    "Trigger: OnThreshold(5,>0,text,email)\nDevice ID: SN-301\nChannel: 1 - Input 1 \nStatus: Enabled")
            compare(find(first, "historyStatus").text, "Active")
            compare(find(first, "historyIcon").kind, "warning")
            compare(find(first, "historyTimestamp").text, "Timestamp: 2026-03-01 11:58:00.000Z")
        }

        function test_searchTypingAndClear() {
            const page = openPage()
            const list = find(page, "alertsList")
            type(page, "SOUTH yard pressure")
            compare(page.controller.tiles.searchText, "SOUTH yard pressure")
            tryCompare(list, "count", 4)
            compare(drawn(page).map(tile => find(tile, "alertSubtitle").text),
                    ["South Yard - Valve 5", "South Yard - Valve 6", "South Yard - Valve 7", "South Yard - Valve 8"])
            type(page, "zz")
            tryCompare(list, "count", 0)
            mouseClick(find(page, "alertsClearButton"))
            compare(find(page, "alertsSearchField").text, "")
            tryCompare(list, "count", 24)
        }

        // A mouse pull past the threshold posts one refresh; the overlay shows only while it runs.
        function test_pullToRefreshAndOverlay() {
            const page = openPage()
            const list = find(page, "alertsList")
            const overlay = find(page, "alertsOverlay")
            verify(!overlay.visible)
            AlertsTest.answer("alerts", 200, definitions(false), 400)
            pull(list, 30)
            tryVerify(() => !list.moving, 3000)
            compare(AlertsTest.reads("alerts"), 1)
            verify(!overlay.visible)

            pull(list, 300)
            tryVerify(() => overlay.visible, 2000)
            // The pull's spinner has closed: only the overlay shows the progress.
            verify(!find(page, "alertsPullSpinner").visible)
            compare(find(overlay, "alertsOverlayText").text, "Refreshing Alerts...")
            verify(Qt.colorEqual(find(overlay, "alertsOverlaySpinner").color, "#4CAF50"))
            compare(find(overlay, "alertsOverlaySpinner").width, 20)
            const corner = overlay.mapToItem(root, overlay.width, overlay.height)
            compare(Math.round(root.width - corner.x), 50)
            compare(Math.round(root.height - corner.y), 50)
            tryVerify(() => !overlay.visible, 5000)
            compare(AlertsTest.reads("alerts"), 2)
            compare(AlertsTest.reads("devices"), 1)
        }

        // A refresh that brings one more tile rebuilds the list; the scroll position and the open tile stay.
        function test_expandedTileAndScrollKeptAcrossRefresh() {
            const page = openPage()
            const list = find(page, "alertsList")
            // The first load's own keeping of the position runs a turn later; scrolled only after it.
            waitForItemPolished(list)
            wait(20)
            list.contentY = 400
            waitForItemPolished(list)
            compare(list.contentY, 400)
            const row = list.indexAt(10, list.contentY + 100)
            verify(row > 0)
            page.controller.tiles.setExpanded(row, true)
            const key = page.controller.tiles.keyAt(row)
            const scrolled = list.contentY

            AlertsTest.answer("alerts", 200, definitions(true))
            page.controller.refresh()
            tryCompare(list, "count", 25, 5000)
            tryVerify(() => !page.controller.refreshing)
            wait(50)
            compare(list.contentY, scrolled)
            compare(page.controller.tiles.keyAt(row), key)
            verify(page.controller.tiles.isExpanded(row))
            const tile = drawn(page).find(each => each.index === row)
            verify(tile !== undefined)
            verify(find(tile, "alertContent").visible)
        }

        function test_loadingStepsThenErrorAndRetry() {
            AlertsTest.answer("alerts", 500, "{\"error\":\"down\"}", 400)
            const page = createTemporaryObject(pageComponent, root)
            const loading = find(page, "alertsLoadingView")
            tryVerify(() => loading.visible && page.controller.loadingStep === 1, 3000)
            compare(loading.steps, ["Devices & Locations", "Alert Definitions"])
            const error = find(page, "alertsErrorView")
            tryVerify(() => error.visible, 5000)
            verify(!loading.visible)
            compare(find(error, "errorMessage").text, "Something went wrong. Please try again.")
            AlertsTest.answer("alerts", 200, definitions(false))
            mouseClick(find(error, "tryAgainButton"))
            tryVerify(() => page.controller.phase === ListPageController.Content, 5000)
            compare(find(page, "alertsList").count, 24)
            compare(AlertsTest.reads("alerts"), 2)
        }
    }
}
