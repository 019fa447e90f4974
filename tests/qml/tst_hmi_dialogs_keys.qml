import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxNewHmiTest
import BrenvoxWidgetCommandTest
import BrenvoxWidgetConfigTest
import BrenvoxTrendGraphDialogTest

// The HMI and trend dialogs by keyboard and wheel, each opened by its show function through the window's
// dialog host, in a window low enough for every scrolling body to overflow, with the window's toast host
// in the overlay. Enter and Escape are judged by what reaches the dialog's opener: the HMI made or the
// list shown again, the command POSTed, the widget written, the answer returned, the graph written back.
Item {
    id: root
    width: 1000
    height: 340

    TestCase {
        id: testCase
        name: "HmiDialogsKeys"
        when: windowShown

        DialogKeyboardChecks { id: checks; testCase: testCase }

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        // As in the window: the toasts stand in the overlay too, where they must not take the wheel.
        Component {
            id: toastHostComponent
            ToastHost {}
        }

        property var host

        function init() {
            createTemporaryObject(toastHostComponent, root)
            host = createTemporaryObject(hostComponent, root)
        }
        function cleanup() {
            tryVerify(() => NewHmiTest.settled(), 10000)
            tryVerify(() => WidgetCommandTest.settled() || WidgetCommandTest.commandBodies().length === 0, 10000)
            NewHmiTest.closeAll()
            WidgetCommandTest.closeAll()
            WidgetConfigTest.closeAll()
            TrendGraphDialogTest.closeAll()
            tryCompare(host, "openCount", 0)
            TrendGraphDialogTest.finish()
        }

        // Items of Repeaters are found only below their visual parent: the body, the action row.
        function find(dialog, name) {
            for (const part of [dialog.contentItem, dialog.footer, dialog.header]) {
                const item = part ? findChild(part, name) : null
                if (item !== null)
                    return item
            }
            const item = findChild(dialog, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function rows() {
            return [
                { tag: "new HMI", first: "newHmiTitleField", body: true,
                  actions: ["newHmiCancel", "newHmiCreate"] },
                { tag: "command", first: "commandOption_0", body: true,
                  actions: ["widgetCommandCancel", "widgetCommandSave"] },
                { tag: "config of a pump", first: "widgetConfigTitleField", body: true,
                  actions: ["widgetConfigCancel", "widgetConfigAccept"] },
                { tag: "config of a new LED", first: "widgetConfigTitleField", body: true,
                  actions: ["widgetConfigCancel", "widgetConfigAccept"] },
                { tag: "config, a tag open", first: "widgetConfigTitleField", body: true, keys: false,
                  actions: ["widgetConfigCancel", "widgetConfigAccept"] },
                { tag: "confirm delete", first: "hmiConfirmDeleteWidgetDelete", body: false,
                  actions: ["hmiConfirmDeleteWidgetCancel", "hmiConfirmDeleteWidgetDelete"] },
                { tag: "discard changes", first: "hmiDiscardChangesYes", body: false,
                  actions: ["hmiDiscardChangesYes", "hmiDiscardChangesNo"] },
                { tag: "trend graph", first: "graphNameField", body: true,
                  actions: ["editTrendGraphClose", "editTrendGraphSave"] },
                { tag: "trend graph, a series open", first: "graphNameField", body: true, keys: false,
                  actions: ["editTrendGraphClose", "editTrendGraphSave"] },
                { tag: "colour picker", first: "colorSwatch0", body: true,
                  actions: ["colorPickerCancel", "colorPickerSubmit"] },
            ]
        }

        function openedDialog(name, count) {
            tryCompare(host, "openCount", count === undefined ? 1 : count)
            const dialog = findChild(host, name)
            verify(dialog !== null, "no dialog " + name)
            tryVerify(() => dialog.opened)
            return dialog
        }

        function openTrendGraph() {
            TrendGraphDialogTest.open(2)
            return openedDialog("editTrendGraphDialog")
        }
        // The first series' editor, whose colour opens the picker. The low window hides the rows below
        // the fold: the row is expanded through the controller.
        function seriesEditor(trendDialog) {
            trendDialog.controller.series.setExpanded(0, true)
            tryVerify(() => findChild(trendDialog.contentItem, "trendSeriesEdit") !== null)
            return findChild(trendDialog.contentItem, "trendSeriesEdit")
        }

        function open(tag) {
            switch (tag) {
            case "new HMI":
                NewHmiTest.open()
                return openedDialog("newHmiDialog")
            case "command":
                WidgetCommandTest.open(true)
                return openedDialog("widgetCommandDialog")
            case "config of a pump":
                WidgetConfigTest.open("pump")
                return openedDialog("widgetConfigDialog")
            case "config of a new LED":
                WidgetConfigTest.open("led")
                return openedDialog("widgetConfigDialog")
            case "config, a tag open": {
                WidgetConfigTest.open("pump")
                const dialog = openedDialog("widgetConfigDialog")
                find(dialog, "tagTile_0").expanded = true
                // The nested columns are laid out on the next frame.
                waitForRendering(dialog.contentItem)
                return dialog
            }
            case "confirm delete":
                NewHmiTest.openConfirmDeleteWidget()
                return openedDialog("hmiConfirmDeleteWidgetDialog")
            case "discard changes":
                NewHmiTest.openDiscardChanges()
                return openedDialog("hmiDiscardChangesDialog")
            case "trend graph":
                return openTrendGraph()
            case "trend graph, a series open": {
                const dialog = openTrendGraph()
                seriesEditor(dialog)
                waitForRendering(dialog.contentItem)
                return dialog
            }
            case "colour picker": {
                const editor = seriesEditor(openTrendGraph())
                editor.seriesState.openColorPicker()
                return openedDialog("colorPickerDialog", 2)
            }
            }
            fail("no dialog " + tag)
        }

        // The chain once around, from the item that stands first: a question opens on its main button,
        // which need not be the first.
        function fromTheFirst(dialog, chain) {
            let first = 0
            const before = (a, b) => a.band !== b.band ? a.band < b.band : a.y !== b.y ? a.y < b.y : a.x < b.x
            for (let i = 1; i < chain.length; ++i) {
                if (before(checks.place(dialog, chain[i]), checks.place(dialog, chain[first])))
                    first = i
            }
            return chain.slice(first).concat(chain.slice(0, first))
        }

        function test_focusOrderScrollAndActions_data() {
            return rows()
        }

        function test_focusOrderScrollAndActions(data) {
            const dialog = open(data.tag)
            verify(checks.inside(checks.focused(dialog), find(dialog, data.first)),
                   "the focus opens on " + checks.describe(checks.focused(dialog)))
            checks.verifyActionOrder(dialog, data.actions)
            const chain = fromTheFirst(dialog, checks.tabChain(dialog))
            checks.verifyVisualOrder(dialog, chain)
            // The action row closes the chain, in its own order.
            compare(chain.slice(-2).map(item => item.objectName), data.actions)
            if (!data.body)
                return
            checks.verifyTabRevealsTheLast(dialog, chain)
            checks.verifyWheelScrolls(dialog)
        }

        // Enter and Escape once per dialog.
        function test_enter_data() {
            return rows().filter(row => row.keys !== false)
        }

        // Enter from the opening focus does the main action.
        function test_enter(data) {
            const dialog = open(data.tag)
            switch (data.tag) {
            case "new HMI":
                for (const c of "Booster")
                    keyClick(c)
                keyClick(Qt.Key_Return)
                tryCompare(host, "openCount", 0)
                tryVerify(() => NewHmiTest.createdHmis().length === 1)
                compare(NewHmiTest.createdHmis(), ["Booster"])
                break
            case "command":
                keyClick(Qt.Key_Return)
                tryCompare(host, "openCount", 0)
                tryVerify(() => WidgetCommandTest.settled())
                compare(WidgetCommandTest.commandBodies().length, 1)
                break
            case "config of a pump":
                keyClick(Qt.Key_Return)
                tryCompare(host, "openCount", 0)
                compare(WidgetConfigTest.componentNotices, 1)
                break
            case "config of a new LED":
                keyClick(Qt.Key_Enter)
                tryCompare(host, "openCount", 0)
                tryVerify(() => WidgetConfigTest.widgetAdded())
                break
            case "confirm delete":
            case "discard changes":
                keyClick(Qt.Key_Return)
                tryCompare(NewHmiTest, "answer", "true")
                break
            case "trend graph":
                keySequence(StandardKey.SelectAll)
                for (const c of "Weekly")
                    keyClick(c)
                keyClick(Qt.Key_Return)
                tryVerify(() => TrendGraphDialogTest.closed)
                compare(TrendGraphDialogTest.graphName, "Weekly")
                break
            case "colour picker":
                verifyPickerCloses(dialog, Qt.Key_Return)
                break
            default:
                fail("no case " + data.tag)
            }
        }

        function test_escape_data() {
            return rows().filter(row => row.keys !== false)
        }

        // Escape does what the dismissing button does: an answer or an event, never a silent close.
        function test_escape(data) {
            const dialog = open(data.tag)
            switch (data.tag) {
            case "new HMI":
                keyClick(Qt.Key_Escape)
                tryCompare(host, "openCount", 0)
                // The cancel shows the HMI tabs again.
                tryVerify(() => NewHmiTest.listsShown() === 1)
                compare(NewHmiTest.createdHmis(), [])
                break
            case "command":
                mouseClick(find(dialog, "commandOption_0"))
                keyClick(Qt.Key_Escape)
                tryCompare(host, "openCount", 0)
                wait(200)
                compare(WidgetCommandTest.commandBodies().length, 0)
                break
            case "config of a pump":
                keyClick(Qt.Key_Escape)
                tryCompare(host, "openCount", 0)
                compare(WidgetConfigTest.componentNotices, 0)
                break
            case "config of a new LED":
                keyClick(Qt.Key_Escape)
                tryCompare(host, "openCount", 0)
                tryVerify(() => WidgetConfigTest.editing())
                verify(!WidgetConfigTest.widgetAdded())
                break
            case "confirm delete":
                keyClick(Qt.Key_Escape)
                tryCompare(NewHmiTest, "answer", "false")
                break
            case "discard changes":
                // "No", not the tap outside's none.
                keyClick(Qt.Key_Escape)
                tryCompare(NewHmiTest, "answer", "false")
                break
            case "trend graph":
                for (const c of "Renamed")
                    keyClick(c)
                keyClick(Qt.Key_Escape)
                tryVerify(() => TrendGraphDialogTest.closed)
                compare(TrendGraphDialogTest.graphName, "Reservoir quality")
                break
            case "colour picker":
                verifyPickerCloses(dialog, Qt.Key_Escape)
                break
            default:
                fail("no case " + data.tag)
            }
        }

        // Space picks the focused swatch at once; the key closes the picker alone, the colour kept.
        function verifyPickerCloses(picker, key) {
            const trendDialog = findChild(host, "editTrendGraphDialog")
            keyClick(Qt.Key_Right)
            verify(checks.inside(checks.focused(picker), find(picker, "colorSwatch1")))
            keyClick(Qt.Key_Space)
            keyClick(key)
            tryCompare(host, "openCount", 1)
            verify(trendDialog.opened)
            verify(Qt.colorEqual(findChild(trendDialog.contentItem, "seriesColorButton").color, "#E91E63"))
            verify(!TrendGraphDialogTest.closed)
        }

        // Space on the last series' header opens its editor below the fold: the body keeps its place
        // while it grows.
        function test_expandingKeepsThePlace() {
            const dialog = open("trend graph")
            const body = dialog.contentItem
            const header = findChild(find(dialog, "seriesRow1"), "seriesRowHeader")
            for (let i = 0; i < 20 && checks.focused(dialog) !== header; ++i)
                keyClick(Qt.Key_Tab)
            compare(checks.focused(dialog), header)
            const place = body.contentY
            verify(place > 0)
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(find(dialog, "seriesRow1"), "trendSeriesEdit") !== null)
            waitForRendering(body)
            verify(body.contentY >= place, "the body went from " + place + " to " + body.contentY)
            checks.verifyInView(body, header)
        }

        // Enter from the bottom of the body with a bitmask that is not a number: the dialog stays, and
        // the bitmask field takes the focus in view, its message under it.
        function test_refusedBitmaskIsShown() {
            const dialog = open("config of a new LED")
            const body = dialog.contentItem
            const bitmask = find(dialog, "widgetConfigBitmaskField")
            bitmask.text = "ff"
            dialog.controller.chooseDevice(0)
            find(dialog, "tagTile_0").expanded = true
            waitForRendering(body)
            const channel = find(dialog, "tagChannel")
            channel.forceActiveFocus(Qt.TabFocusReason)
            verify(body.contentY > 0)
            keyClick(Qt.Key_Return)
            wait(100)
            verify(dialog.opened)
            verify(!WidgetConfigTest.widgetAdded())
            verify(checks.inside(checks.focused(dialog), bitmask))
            compare(findChild(bitmask, "fieldError").text, "Please enter valid bitmask (Default 65535)")
            checks.verifyInView(body, bitmask)
        }

        // A drop-down open over the dialog keeps Enter and Escape for itself.
        function test_dropDownKeepsItsKeys() {
            const dialog = open("new HMI")
            const viewRole = find(dialog, "newHmiViewRole")
            viewRole.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(() => viewRole.popup.opened)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => !viewRole.popup.visible)
            compare(dialog.controller.viewRoleName, "Engineer")
            keyClick(Qt.Key_Space)
            tryVerify(() => viewRole.popup.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !viewRole.popup.visible)
            wait(100)
            verify(dialog.opened)
            compare(NewHmiTest.listsShown(), 0)
            compare(NewHmiTest.createdHmis(), [])
        }

        // The toggles wear a frame while focused, and keep the focus when Space changes the choice; a
        // number typed into a spin box is what Enter sends.
        function test_commandKeys() {
            const dialog = open("command")
            const off = find(dialog, "commandOption_0")
            const on = find(dialog, "commandOption_1")
            verify(findChild(off, "focusMark").visible)
            verify(!findChild(on, "focusMark").visible)
            keyClick(Qt.Key_Tab)
            compare(checks.focused(dialog), on)
            verify(findChild(on, "focusMark").visible)
            verify(!findChild(off, "focusMark").visible)
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Space)
            tryVerify(() => off.selected)
            verify(!on.selected)
            compare(checks.focused(dialog), off)
            verify(findChild(off, "focusMark").visible)

            // Off, On, then Speed Setpoint, Limit and Trim.
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Tab)
            const trim = findChild(find(dialog, "commandRow_3"), "commandSpinBox")
            verify(checks.inside(checks.focused(dialog), trim))
            keySequence(StandardKey.SelectAll)
            keyClick("7")
            keyClick(Qt.Key_Return)
            tryCompare(host, "openCount", 0)
            tryVerify(() => WidgetCommandTest.settled())
            const values = {}
            for (const command of WidgetCommandTest.commandBodies()[0])
                values[command.channelId] = command.value
            compare(JSON.stringify(values), JSON.stringify({ "1": 0, "3": 12.34, "4": 80, "6": 7 }))
        }
    }
}
