import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxDevicesTest

// The devices page in a real scene, its lists answered by the shared stand-in, its tiles drawn at a
// fixed moment. The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 900

    TestCase {
        id: testCase
        name: "DevicesPage"
        when: windowShown

        // The moment the tiles are drawn at, unless a case says otherwise.
        readonly property string noon: "2026-03-01T12:00:00.000Z"

        function snooze(id, deviceId, start, minutes) {
            const entry = { id: id, deviceId: deviceId, userId: 1, scheduledStart: start, reason: "Work",
                            repeat: "none", repeatDays: "", status: "active" }
            if (minutes !== undefined)
                entry.durationInMinutes = minutes
            return entry
        }

        function channel(id, deviceId, slot, name) {
            return { id: id, deviceId: deviceId, channelId: slot, channelName: name, units: "ft",
                     rangeMin: 0, rangeMax: 20 }
        }

        function device(id, name, serial, partNumber, locationId, channels, snoozes) {
            return { id: id, name: name, serialNumber: serial, partNumber: partNumber, locationId: locationId,
                     accountId: 41, channels: channels, snoozes: snoozes }
        }

        // 201 alarmed with an expired snooze and a slot without a number; 202 alarmed under a snooze
        // that runs from 11:30 to 15:30; 203 quiet with a snooze from 16:00 on; 204 in no listed location.
        function devices() {
            return [
                device(201, "Intake Pump", "SN-201", "KV-200", 1,
                       [channel(2011, 201, "1", "Level"), channel(2012, 201, "A1", "Aux Input")],
                       [snooze(71, 201, "2026-02-27T08:00:00.000Z", 60)]),
                device(202, "Outfall Gate", "SN-202", "QM-4", 2, [channel(2021, 202, "3", "Gate")],
                       [snooze(72, 202, "2026-03-01T11:30:00.000Z", 240)]),
                device(203, "Spare Logger", "XY-77", "RTU-500", 2, [channel(2031, 203, "AI1", "Battery")],
                       [snooze(73, 203, "2026-03-01T16:00:00.000Z")]),
                device(204, "Lost Unit", "SN-204", "KV-200", 9, [], [])
            ]
        }

        // "Riverside Intake" has 16 characters, "Riverside Outfall" 17; "Empty Yard" has no devices.
        readonly property var locations: [
            { id: 1, name: "Riverside Intake", accountId: 41 }, { id: 3, name: "Empty Yard", accountId: 41 },
            { id: 2, name: "Riverside Outfall", accountId: 41 }
        ]

        function activeDefinition(id, deviceId, channelId) {
            return {
                alertDefinition: { id: id, accountId: 41, name: "High", isActive: 1, action: "OnThreshold(5,>0,text,email)",
                                   locationId: 1, channelId: channelId, deviceId: deviceId, bitmask: 65535 },
                alertHistory: [{ id: id * 10, alertDefinitionId: id, setReadingId: 1, clearReadingId: 0,
                                 timeStamp: new Date(Date.now() - 120000).toISOString() }],
                alertContacts: []
            }
        }

        Component {
            id: pageComponent
            DevicesPage { width: root.width; height: root.height }
        }

        function init() {
            DevicesTest.reset()
            DevicesTest.answer("devices", 200, JSON.stringify(devices()))
            DevicesTest.answer("locations", 200, JSON.stringify(locations))
            DevicesTest.answer("alerts", 200, JSON.stringify({
                alertDefinitions: [activeDefinition(81, 201, 1), activeDefinition(82, 202, 2021)],
                alertContacts: []
            }))
        }
        function cleanup() { DevicesTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function compareColour(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
        }

        // A page whose first load has drawn its tiles at the moment given.
        function openPage(now) {
            const page = createTemporaryObject(pageComponent, root)
            verify(page !== null)
            DevicesTest.attach(page.controller, now || noon)
            tryVerify(() => page.controller.view === DevicesPageState.List, 5000)
            tryVerify(() => DevicesTest.reads("values") === 1, 5000)
            return page
        }

        // The tiles drawn, in list order, as "header <text>" or the device's name.
        function shown(page) {
            const list = find(page, "devicesList")
            waitForItemPolished(list)
            return Array.from(list.contentItem.children)
                .filter(item => item.objectName.startsWith("deviceTile_") || item.objectName.startsWith("locationHeader_"))
                .sort((a, b) => a.index - b.index)
        }

        function texts(page) {
            return shown(page).map(tile => tile.isLocationHeader ? "header " + tile.headerText : tile.name)
        }

        function tileNamed(page, name) {
            const tile = shown(page).find(each => !each.isLocationHeader && each.name === name)
            verify(tile !== undefined, "no tile " + name)
            return tile
        }

        function type(page, text) {
            const field = find(page, "devicesSearchField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const character of text)
                keyClick(character)
        }

        function test_tilesByLocation() {
            const page = openPage()
            // The 16-character name shows whole, the 17-character one loses its last character; a location
            // without devices and a device without a listed location show nothing.
            compare(texts(page), ["header Location - Riverside Intake", "Intake Pump",
                                  "header Location - Riverside Outfal", "Outfall Gate", "Spare Logger"])
            const gate = tileNamed(page, "Outfall Gate")
            page.controller.tiles.setExpanded(gate.index, true)
            tryCompare(find(gate, "deviceDetail"), "text", "Riverside Outfal - SN-202")
        }

        function test_search_data() {
            return [
                { tag: "ignores case", query: "INTAKE p", shown: ["Intake Pump"] },
                { tag: "part number and name across the blank", query: "kv-200 intake", shown: ["Intake Pump"] },
                { tag: "name and location across the blank", query: "gate riverside", shown: ["Outfall Gate"] },
                { tag: "serial number", query: "xy-7", shown: ["Spare Logger"] },
                { tag: "location name hides the headers", query: "outfall", shown: ["Outfall Gate", "Spare Logger"] },
                { tag: "nothing matches", query: "zz", shown: [] }
            ]
        }

        function test_search(data) {
            const page = openPage()
            type(page, data.query)
            compare(page.controller.searchText, data.query)
            tryVerify(() => JSON.stringify(texts(page)) === JSON.stringify(data.shown), 2000,
                      "shown: " + JSON.stringify(texts(page)))
            mouseClick(find(page, "devicesClearButton"))
            compare(find(page, "devicesSearchField").text, "")
            tryCompare(shown(page), "length", 5)
            compare(shown(page)[0].isLocationHeader, true)
        }

        function test_searchAppliedAgainAfterReload() {
            const page = openPage()
            type(page, "riverside o")
            tryCompare(shown(page), "length", 2)
            const more = devices()
            more.push(device(205, "Outfall Valve", "SN-205", "KV-200", 2, [], []))
            more.push(device(206, "Intake Screen", "SN-206", "KV-200", 1, [], []))
            DevicesTest.answer("devices", 200, JSON.stringify(more))
            page.controller.pullToRefresh()
            tryVerify(() => DevicesTest.reads("devices") === 2, 5000)
            tryVerify(() => texts(page).length === 3, 5000, "shown: " + JSON.stringify(texts(page)))
            compare(texts(page), ["Outfall Gate", "Spare Logger", "Outfall Valve"])
            compare(find(page, "devicesSearchField").text, "riverside o")
        }

        function test_statusAtMoment_data() {
            // [icon, name box colour] of Intake Pump, Outfall Gate, Spare Logger.
            return [
                { tag: "noon: expired, running, future snooze", now: noon,
                  looks: [["warning", "#F44336"], ["snooze", "#4CAF50"], ["check", "#4CAF50"]] },
                { tag: "17:00: one snooze over, one begun", now: "2026-03-01T17:00:00.000Z",
                  looks: [["warning", "#F44336"], ["warning", "#F44336"], ["snooze", "#4CAF50"]] },
                { tag: "just before the running snooze ends", now: "2026-03-01T15:29:59.999Z",
                  looks: [["warning", "#F44336"], ["snooze", "#4CAF50"], ["check", "#4CAF50"]] }
            ]
        }

        function test_statusAtMoment(data) {
            const page = openPage(data.now)
            const names = ["Intake Pump", "Outfall Gate", "Spare Logger"]
            for (let i = 0; i < names.length; ++i) {
                const tile = tileNamed(page, names[i])
                const icon = find(tile, "statusIcon")
                compare(icon.kind, data.looks[i][0], names[i] + " icon")
                const iconColour = { warning: "#F44336", snooze: "#2196F3", check: "#4CAF50" }[data.looks[i][0]]
                compareColour(icon.color, iconColour, names[i] + " icon")
                compareColour(find(tile, "nameBox").color, data.looks[i][1], names[i] + " name box")
                compare(find(tile, "deviceName").text, names[i])
            }
        }

        function test_buttonsNeedAChannelNumber() {
            const page = openPage()
            const pump = tileNamed(page, "Intake Pump")
            mouseClick(find(pump, "deviceTitle"), 12, 12)
            tryVerify(() => findChild(pump, "channelCard_1") !== null)
            // Slot "1" of a "KV" device has a number, slot "A1" none; the name button needs none.
            const expected = [["channelCard_0", true], ["channelCard_1", false]]
            for (const [card, enabled] of expected) {
                const item = find(pump, card)
                compare(find(item, "addAlertButton").enabled, enabled, card + " add alert")
                compare(find(item, "trendButton").enabled, enabled, card + " trend")
                compare(find(item, "channelNameButton").enabled, true, card + " channel name")
                // A glyph drawn as one icon, not as the capitals of its name.
                for (const button of ["addAlertButton", "trendButton", "channelNameButton"])
                    verify(find(item, button + "Glyph").contentWidth <= 30, card + " " + button + " glyph")
            }
            // Only the channel its definition watches gets alert rows, under an expander.
            compare(find(find(pump, "channelCard_0"), "channelExpander").visible, true)
            compare(find(find(pump, "channelCard_1"), "channelExpander").visible, false)
            mouseClick(find(find(pump, "channelCard_0"), "channelExpander"))
            tryVerify(() => findChild(find(pump, "channelCard_0"), "alertRow_0") !== null)
            compare(find(find(pump, "channelCard_0"), "alertRowTitle").text, "1: High")
            // Addressed by id: a slot text without a number does not matter.
            const logger = tileNamed(page, "Spare Logger")
            page.controller.tiles.setExpanded(logger.index, true)
            tryVerify(() => findChild(logger, "channelCard_0") !== null)
            compare(find(find(logger, "channelCard_0"), "trendButton").enabled, true)
        }

        function test_snoozeMenu_data() {
            return [
                { tag: "running snooze", device: "Outfall Gate", dialog: "active 72 202" },
                { tag: "expired snooze", device: "Intake Pump", dialog: "snooze 201" },
                { tag: "snooze yet to begin", device: "Spare Logger", dialog: "snooze 203" },
                { tag: "begun snooze without a duration", device: "Spare Logger", now: "2026-03-02T00:00:00.000Z",
                  dialog: "active 73 203" }
            ]
        }

        function test_snoozeMenu(data) {
            const page = openPage(data.now)
            const tile = tileNamed(page, data.device)
            mouseClick(find(tile, "deviceMenuButton"))
            const menu = find(tile, "deviceMenu")
            tryCompare(menu, "opened", true)
            const entry = find(menu, "snoozeAlertsEntry")
            compare(entry.text, "Snooze Alerts")
            mouseClick(entry)
            tryCompare(DevicesTest, "dialogs", [data.dialog])
        }

        function statusOf(page, name) {
            return find(tileNamed(page, name), "statusIcon").kind
        }

        // A snooze that ends while the page is open gives the alarm back at that moment, with no reload;
        // drawn at the real clock.
        function test_snoozeEndingWhileShownRedrawsItsTile() {
            const list = devices()
            list[1].snoozes = [snooze(72, 202, new Date(Date.now() - 3600000 + 2000).toISOString(), 60)]
            DevicesTest.answer("devices", 200, JSON.stringify(list))
            const page = createTemporaryObject(pageComponent, root)
            verify(page !== null)
            tryVerify(() => page.controller.view === DevicesPageState.List, 5000)
            compare(statusOf(page, "Outfall Gate"), "snooze")
            tryVerify(() => statusOf(page, "Outfall Gate") === "warning", 6000)
            compareColour(find(tileNamed(page, "Outfall Gate"), "nameBox").color, "#F44336", "name box")
            compare(DevicesTest.reads("devices"), 1)
        }

        // A snooze accepted after a pull's reload has drawn its list still shows, and the overlay stays
        // up until the snooze's answer.
        function test_snoozeAnsweredAfterAReloadIsDrawn() {
            const page = openPage()
            compare(statusOf(page, "Intake Pump"), "warning")
            DevicesTest.answerChange("POST", "snooze-alerts/", 200, JSON.stringify({ id: 901 }), 800)
            DevicesTest.postSnooze(page.controller, 201, "2026-03-01T11:00:00.000Z", 120)
            tryVerify(() => DevicesTest.writes() === 1, 5000)
            page.controller.pullToRefresh()
            tryVerify(() => DevicesTest.reads("devices") === 2, 5000)
            wait(300)
            compare(find(page, "devicesOverlay").visible, true)
            tryVerify(() => statusOf(page, "Intake Pump") === "snooze", 5000)
            tryVerify(() => !find(page, "devicesOverlay").visible, 5000)
        }

        function test_drawerDevicesEntryLeavesAndOpensAnother() {
            NavigationService.registerRoute("/devices", Qt.resolvedUrl("NavigatorTestPage.qml"))
            const page = openPage()
            tryVerify(() => DevicesTest.refreshTimerActive(page.controller))
            const drawer = find(page, "pageDrawer")
            drawer.open()
            tryVerify(() => drawer.position === 1)
            const tile = find(drawer, "drawerTile_devices")
            compare(find(tile, "drawerTitle_devices").text, "Devices")
            mouseClick(tile)
            tryVerify(() => DevicesTest.moves.length === 1)
            verify(DevicesTest.moves[0].startsWith("push "), DevicesTest.moves[0])
            verify(DevicesTest.moves[0].endsWith("NavigatorTestPage.qml"), DevicesTest.moves[0])
            // This page stops reloading.
            tryVerify(() => !DevicesTest.refreshTimerActive(page.controller))
        }
    }
}
