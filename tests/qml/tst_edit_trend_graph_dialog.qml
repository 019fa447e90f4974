import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTrendGraphDialogTest

// The "Edit Trend Graph" dialog as showEditTrendGraphDialog opens it through the window's dialog host,
// on a graph of the fixture's devices; the graph is read back through the helper once it closes.
Item {
    id: root
    width: 900
    height: 1000

    TestCase {
        id: testCase
        name: "EditTrendGraphDialog"
        when: windowShown

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }

        property var host

        function init() {
            host = createTemporaryObject(hostComponent, root)
        }
        // A dialog a failed test left open goes before its host.
        function cleanup() {
            TrendGraphDialogTest.closeAll()
            tryCompare(host, "openCount", 0)
            TrendGraphDialogTest.finish()
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openDialog(seriesCount, withDevices) {
            TrendGraphDialogTest.open(seriesCount, withDevices === undefined ? true : withDevices)
            compare(host.openCount, 1)
            const dialog = find(host, "editTrendGraphDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        // Rows and swatches come from Repeaters, whose items are found only below their visual parent.
        function row(dialog, index) {
            return find(find(dialog, "editTrendGraphScroller"), "seriesRow" + index)
        }

        function swatch(picker, index) {
            return find(find(picker, "colorSwatchPicker"), "colorSwatch" + index)
        }

        function rowTitles(dialog, count) {
            const titles = []
            for (let i = 0; i < count; ++i)
                titles.push(find(row(dialog, i), "seriesRowTitle").text)
            return titles
        }

        // Clicks inside the editor land where it is drawn only once its rows and the dialog's column
        // are laid out again.
        function expand(dialog, index) {
            mouseClick(find(row(dialog, index), "seriesRowTitle"))
            const editor = tryFind(row(dialog, index), "trendSeriesEdit")
            waitForItemPolished(editor)
            waitForItemPolished(row(dialog, index))
            waitForItemPolished(find(dialog, "editTrendGraphScroller").column)
            return editor
        }

        function tryFind(parentItem, name) {
            tryVerify(() => findChild(parentItem, name) !== null, 2000, "no item " + name)
            return findChild(parentItem, name)
        }

        function save(dialog) {
            mouseClick(find(dialog, "editTrendGraphSave"))
            tryVerify(() => TrendGraphDialogTest.closed)
            tryCompare(host, "openCount", 0)
        }

        function test_texts() {
            const dialog = openDialog(1)
            verify(dialog.modal)
            const title = find(dialog, "editTrendGraphTitle")
            compare(title.text, "Edit Trend Graph")
            compare(title.fontInfo.family, "Montserrat")
            compare(title.font.pixelSize, 22)
            compare(find(dialog, "seriesHeading").text, "Series Included In Graph")
            compare(find(dialog, "seriesHeading").font.pixelSize, 14)
            const nameField = find(dialog, "graphNameField")
            compare(nameField.label, "Graph Name")
            compare(nameField.hint, "Enter a descriptive name for this graph configuration.")
            compare(nameField.text, "Reservoir quality")
            // The roles the graph names: view 4, edit 3.
            compare(find(find(dialog, "viewRole"), "roleBox").displayText, "Viewer")
            compare(find(find(dialog, "editRole"), "roleBox").displayText, "Editor")
            compare(find(dialog, "editTrendGraphClose").text, "Close")
            compare(find(dialog, "editTrendGraphSave").text, "Save")
            // "Close" stands before "Save".
            const close = find(dialog, "editTrendGraphClose")
            const save = find(dialog, "editTrendGraphSave")
            verify(close.mapToItem(null, 0, 0).x < save.mapToItem(null, 0, 0).x, "Close left of Save")
            compare(find(row(dialog, 0), "deleteSeriesTip").text, "Delete this series")
            // Collapsed at first, and a tap outside leaves it open.
            compare(findChild(row(dialog, 0), "trendSeriesEdit"), null)
            mouseClick(root, 2, 2)
            verify(dialog.opened)
        }

        function test_buttonsBySeriesCount_data() {
            return [
                { tag: "four", count: 4, add: false, del: true },
                { tag: "one", count: 1, add: true, del: false },
                { tag: "none", count: 0, add: true, del: false },
            ]
        }

        function test_buttonsBySeriesCount(data) {
            const dialog = openDialog(data.count)
            compare(find(dialog, "addSeriesButton").visible, data.add)
            compare(findChild(find(dialog, "editTrendGraphScroller"), "seriesRow" + data.count), null)
            if (data.count > 0)
                compare(find(row(dialog, 0), "deleteSeriesButton").visible, data.del)
            mouseClick(find(dialog, "editTrendGraphClose"))
            tryVerify(() => TrendGraphDialogTest.closed)
        }

        // Add a third, expand it, delete the second: the rows renumber, the expanded one stays expanded,
        // and Save writes the remaining series.
        function test_addDeleteExpand() {
            const dialog = openDialog(2)
            compare(rowTitles(dialog, 2), ["Series 1", "Series 2"])
            mouseClick(find(dialog, "addSeriesButton"))
            compare(rowTitles(dialog, 3), ["Series 1", "Series 2", "Series 3"])
            expand(dialog, 2)

            mouseClick(find(row(dialog, 1), "deleteSeriesButton"))
            tryVerify(() => findChild(find(dialog, "editTrendGraphScroller"), "seriesRow2") === null)
            compare(rowTitles(dialog, 2), ["Series 1", "Series 2"])
            verify(findChild(row(dialog, 1), "trendSeriesEdit") !== null)
            compare(findChild(row(dialog, 0), "trendSeriesEdit"), null)
            // Down to one: no delete button any more. The rows move up once the layout is polished.
            waitForItemPolished(find(dialog, "editTrendGraphScroller").column)
            mouseClick(find(row(dialog, 1), "deleteSeriesButton"))
            tryVerify(() => !find(row(dialog, 0), "deleteSeriesButton").visible)

            save(dialog)
            compare(TrendGraphDialogTest.graphSeries, ["103/7/#ff2196f3"])
        }

        // A device, a channel and a colour picked in the series editor; the picker's check mark follows
        // the colour, its CANCEL keeps the colour tapped, a tap outside closes it.
        function test_pickDeviceChannelColour() {
            const dialog = openDialog(1)
            const editor = expand(dialog, 0)
            const deviceBox = find(editor, "seriesDeviceBox")
            const channelBox = find(editor, "seriesChannelBox")
            compare(deviceBox.displayText, "East Reservoir")
            compare(channelBox.displayText, "Chlorine")

            deviceBox.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(deviceBox.displayText, "North Lift Station")
            compare(channelBox.displayText, "Wet Well Level")
            channelBox.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(channelBox.displayText, "Pump Current")

            mouseClick(find(editor, "seriesColorButton"))
            tryCompare(host, "openCount", 2)
            const picker = find(host, "colorPickerDialog")
            tryVerify(() => picker.opened)
            compare(find(picker, "colorPickerTitle").text, "Color picker")
            verify(find(swatch(picker, 5), "colorSwatchCheck").visible)
            verify(!find(swatch(picker, 1), "colorSwatchCheck").visible)
            mouseClick(swatch(picker, 1))
            verify(find(swatch(picker, 1), "colorSwatchCheck").visible)
            verify(!find(swatch(picker, 5), "colorSwatchCheck").visible)
            verify(Qt.colorEqual(find(editor, "seriesColorButton").color, "#E91E63"))
            mouseClick(find(picker, "colorPickerCancel"))
            tryCompare(host, "openCount", 1)
            verify(Qt.colorEqual(find(editor, "seriesColorButton").color, "#E91E63"))

            // Tab reaches the colour circle after the channel, and Enter there opens the picker.
            channelBox.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            compare(channelBox.Window.activeFocusItem, find(editor, "seriesColorButton"))
            keyClick(Qt.Key_Return)
            const again = find(host, "colorPickerDialog")
            tryVerify(() => again.opened)
            verify(find(swatch(again, 1), "colorSwatchCheck").visible)
            mouseClick(root, 2, 2)
            tryCompare(host, "openCount", 1)

            save(dialog)
            compare(TrendGraphDialogTest.graphSeries, ["101/4/#ffe91e63"])
        }

        function test_closeDropsTheCopy() {
            const dialog = openDialog(1)
            const input = find(find(dialog, "graphNameField"), "fieldInput")
            mouseClick(input)
            keySequence(StandardKey.SelectAll)
            for (const c of "Renamed")
                keyClick(c)
            compare(input.text, "Renamed")
            mouseClick(find(dialog, "addSeriesButton"))
            mouseClick(find(dialog, "editTrendGraphClose"))
            tryVerify(() => TrendGraphDialogTest.closed)
            compare(TrendGraphDialogTest.graphName, "Reservoir quality")
            compare(TrendGraphDialogTest.graphSeries, ["103/7/#ff2196f3"])
        }

        function test_saveWritesTheName() {
            const dialog = openDialog(1)
            const input = find(find(dialog, "graphNameField"), "fieldInput")
            mouseClick(input)
            keySequence(StandardKey.SelectAll)
            for (const c of "Weekly")
                keyClick(c)
            save(dialog)
            compare(TrendGraphDialogTest.graphName, "Weekly")
        }

        // An account without devices: the plus button is disabled, the editor's drop-downs are empty and
        // disabled, and Save keeps the series as it was.
        function test_noDevices() {
            const dialog = openDialog(1, false)
            const add = find(dialog, "addSeriesButton")
            verify(add.visible)
            verify(!add.enabled)
            const editor = expand(dialog, 0)
            const deviceBox = find(editor, "seriesDeviceBox")
            verify(!deviceBox.enabled)
            compare(deviceBox.displayText, "Select device for data source.")
            const channelBox = find(editor, "seriesChannelBox")
            verify(!channelBox.enabled)
            compare(channelBox.displayText, "Select channel for data source.")
            save(dialog)
            compare(TrendGraphDialogTest.graphSeries, ["103/7/#ff2196f3"])
        }
    }
}
