import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest
import BrenvoxWidgetConfigTest

// The widget configuration dialog as showWidgetConfigComponentDialog opens it through the window's
// dialog host: an existing pump controller on a cached device, and a new LED just dropped.
Item {
    id: root
    width: 900
    height: 900

    TestCase {
        name: "WidgetConfigDialog"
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
            WidgetConfigTest.closeAll()
            tryCompare(host, "openCount", 0)
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openDialog(which) {
            WidgetConfigTest.open(which)
            compare(host.openCount, 1)
            const dialog = find(host, "widgetConfigDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        function tile(dialog, index) {
            return find(find(dialog, "widgetConfigTags"), "tagTile_" + index)
        }

        function expand(dialog, index) {
            const shown = tile(dialog, index)
            mouseClick(find(shown, "tagTileHeader"))
            tryVerify(() => find(shown, "tagTileBody").visible)
            // The rows are laid out on the next frame.
            waitForRendering(shown)
            return shown
        }

        function test_existingPumpLayout() {
            const dialog = openDialog("pump")
            const heading = find(dialog, "widgetConfigHeading")
            compare(heading.text, "Config HMI Widget 1")
            compare(heading.font.pixelSize, 20)
            // The content stands 24 px in from the dialog's sides, 20 from its top.
            const content = find(dialog, "widgetConfigScroller").column
            const corner = content.mapToItem(dialog.background, 0, 0)
            compare(Math.round(corner.x), 24)
            compare(Math.round(corner.y), 20)
            compare(Math.round(dialog.background.width), Math.round(content.width) + 48)
            verify(content.width >= 600)
            compare(find(dialog, "widgetConfigTitleField").text, "P1")

            verify(!find(dialog, "widgetConfigBitmaskField").visible)
            verify(!find(dialog, "widgetConfigLedRow").visible)
            verify(find(dialog, "widgetConfigDeviceRow").visible)
            compare(find(dialog, "widgetConfigDevice").displayText, "Station")
            compare(find(dialog, "widgetConfigAccept").text, "Save")

            verify(find(dialog, "widgetConfigTagsHeading").visible)
            const titles = []
            for (let i = 0; i < 5; ++i)
                titles.push(find(tile(dialog, i), "tagTileTitle").text)
            compare(titles, ["Run", "Running", "Speed Setpoint", "AHO", "Error"])
            verify(!find(tile(dialog, 0), "tagTileBody").visible)

            const first = expand(dialog, 0)
            compare(find(first, "tagChannel").displayText, "P1 Running")
            const minimum = find(first, "tagRangeMin")
            const maximum = find(first, "tagRangeMax")
            verify(minimum.visible && maximum.visible && find(first, "tagUnits").visible)
            compare(minimum.width, 150)
            compare(minimum.displayText, "5")
            compare(maximum.displayText, "50")

            if (HmiWidgetTest.screenshotFolder !== "")
                verify(WidgetConfigTest.saveWindowPicture(root, HmiWidgetTest.screenshotPath("widget_config_dialog")))
        }

        // Each box is bounded by the other's value, which follows the operator's change at once.
        function test_rangeBoxesBoundEachOther() {
            const dialog = openDialog("pump")
            const first = expand(dialog, 0)
            const minimum = find(first, "tagRangeMin")
            const maximum = find(first, "tagRangeMax")
            compare(minimum.from, -1e9)
            compare(minimum.to, 50)
            compare(maximum.from, 5)
            compare(maximum.to, 1e9)
            mouseClick(maximum.down.indicator)
            compare(maximum.displayText, "49")
            compare(minimum.to, 49)
            mouseClick(minimum.down.indicator)
            compare(maximum.from, 4)
        }

        function test_saveNotifiesTheComponent() {
            const dialog = openDialog("pump")
            mouseClick(find(dialog, "widgetConfigAccept"))
            tryCompare(host, "openCount", 0)
            compare(WidgetConfigTest.componentNotices, 1)
        }

        function test_newLedRowsAndItsRefusedBitmask() {
            const dialog = openDialog("led")
            const bitmask = find(dialog, "widgetConfigBitmaskField")
            verify(bitmask.visible)
            compare(bitmask.text, "65535")
            verify(find(dialog, "widgetConfigLedRow").visible)
            compare(find(dialog, "widgetConfigLedType").displayText, "LED")
            compare(find(dialog, "widgetConfigAccept").text, "Create")
            // No device yet: the first cached device's name is shown, but no tiles.
            compare(find(dialog, "widgetConfigDevice").displayText, "Station")
            verify(!find(dialog, "widgetConfigTags").visible)

            dialog.controller.chooseDevice(0)
            const only = expand(dialog, 0)
            compare(find(only, "tagTileTitle").text, "Channel")
            verify(find(only, "tagChannel").visible)
            verify(!find(only, "tagRangeMin").visible)
            verify(!find(only, "tagUnits").visible)

            bitmask.text = "ff"
            mouseClick(find(dialog, "widgetConfigAccept"))
            wait(100)
            verify(dialog.opened)
            compare(find(bitmask, "fieldError").text, "Please enter valid bitmask (Default 65535)")
            verify(!WidgetConfigTest.widgetAdded())

            bitmask.text = "255"
            mouseClick(find(dialog, "widgetConfigAccept"))
            tryCompare(host, "openCount", 0)
            compare(WidgetConfigTest.bitmask(), 255)
            tryVerify(() => WidgetConfigTest.widgetAdded())
        }

        // The name shown falls back; the widget is created without a device all the same.
        function test_newWidgetDeviceFallback_data() {
            return [
                { tag: "a cached device", which: "led", shown: "Station" },
                { tag: "an empty cache", which: "led, no devices", shown: "Unknown" },
            ]
        }
        function test_newWidgetDeviceFallback(data) {
            const dialog = openDialog(data.which)
            compare(find(dialog, "widgetConfigDevice").displayText, data.shown)
            mouseClick(find(dialog, "widgetConfigAccept"))
            tryCompare(host, "openCount", 0)
            tryVerify(() => WidgetConfigTest.widgetAdded())
            compare(WidgetConfigTest.deviceId(), -1)
        }

        function test_tapOutsideDoesNotClose() {
            const dialog = openDialog("pump")
            mouseClick(root, 5, 5)
            wait(100)
            verify(dialog.opened)
            compare(host.openCount, 1)
        }
    }
}
