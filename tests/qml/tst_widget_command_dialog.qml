import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest
import BrenvoxWidgetCommandTest

// The command dialog as showWidgetCommandDialog opens it through the window's dialog host on a pump
// controller's widget; Save goes through a real editor state holder to the stand-in, whose POST
// hmi/command body is checked.
Item {
    id: root
    width: 700
    height: 700

    TestCase {
        name: "WidgetCommandDialog"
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
            WidgetCommandTest.closeAll()
            tryCompare(host, "openCount", 0)
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openDialog(commandTags) {
            WidgetCommandTest.open(commandTags === undefined ? true : commandTags)
            compare(host.openCount, 1)
            const dialog = find(host, "widgetCommandDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        function row(dialog, index) {
            return find(find(dialog, "widgetCommandScroller"), "commandRow_" + index)
        }

        // Options are made anew with each change of their row.
        function option(dialog, index) {
            return findChild(row(dialog, 0), "commandOption_" + index)
        }

        function save(dialog) {
            mouseClick(find(dialog, "widgetCommandSave"))
            tryCompare(host, "openCount", 0)
        }

        // The commands of the one POST sent, by channel: {channel: value}.
        function sentValues() {
            const bodies = WidgetCommandTest.commandBodies()
            compare(bodies.length, 1)
            const values = {}
            for (const command of bodies[0]) {
                compare(command.widgetId, 61)
                compare(command.accountId, 1)
                compare(command.deviceId, 102)
                verify(!command.timestamp.endsWith("Z"), command.timestamp)
                values[command.channelId] = command.value
            }
            return values
        }

        function test_rowsAsOpened() {
            const dialog = openDialog()
            compare(find(dialog, "widgetCommandTitle").text, "Send Command To Pump 1")
            const names = []
            for (let i = 0; i < 4; ++i)
                names.push(find(row(dialog, i), "commandTagName").text)
            compare(names, ["Run", "Speed Setpoint", "Limit", "Trim"])
            verify(findChild(find(dialog, "widgetCommandScroller"), "commandRow_4") === null)

            // A live 1.0 selects the option valued 1.
            const on = find(row(dialog, 0), "commandOption_1")
            const off = find(row(dialog, 0), "commandOption_0")
            compare(on.text, "On")
            verify(on.selected)
            verify(!off.selected)
            verify(!find(row(dialog, 0), "commandSpinBox").visible)

            const speed = find(row(dialog, 1), "commandSpinBox")
            compare(speed.displayText, "12.3 psi")
            compare(find(row(dialog, 2), "commandSpinBox").displayText, "50")
            compare(find(row(dialog, 3), "commandSpinBox").displayText, "0")

            if (HmiWidgetTest.screenshotFolder !== "") {
                // The dialog stands in the window's overlay, outside the test item.
                verify(WidgetCommandTest.saveWindowPicture(root, HmiWidgetTest.screenshotPath("pump_command_dialog")))
            }
        }

        function test_untouchedRowsResendTheirLiveValues() {
            const dialog = openDialog()
            save(dialog)
            tryVerify(() => WidgetCommandTest.settled())
            // The live values as received, not as shown; Trim, never set and without one, is left out.
            compare(sentValues(), { "1": 1.0, "3": 12.34, "4": 80 })
        }

        function test_changedRowsSendWhatWasChosen() {
            const dialog = openDialog()
            mouseClick(option(dialog, 0))
            tryVerify(() => option(dialog, 0).selected)
            verify(!option(dialog, 1).selected)

            const speed = find(row(dialog, 1), "commandSpinBox")
            mouseClick(speed.up.indicator)
            compare(speed.displayText, "12.4 psi")

            const trim = find(row(dialog, 3), "commandSpinBox")
            for (let i = 0; i < 10; ++i)
                mouseClick(trim.up.indicator)
            compare(trim.displayText, "10")
            save(dialog)
            tryVerify(() => WidgetCommandTest.settled())
            compare(sentValues(), { "1": 0, "3": 12.4, "4": 80, "6": 10 })
            // Reals carry their fraction digit.
            verify(WidgetCommandTest.lastCommandText().indexOf('"value":0.0') >= 0)
        }

        // The dialog closes at once, as before; a second press while it goes, or a call behind the
        // button, sends nothing more.
        function test_saveActsOnce() {
            const dialog = openDialog()
            const saveButton = find(dialog, "widgetCommandSave")
            mouseClick(saveButton)
            mouseClick(saveButton)
            dialog.controller.save()
            tryCompare(host, "openCount", 0)
            tryVerify(() => WidgetCommandTest.settled())
            wait(100)
            compare(WidgetCommandTest.commandBodies().length, 1)
        }

        function test_noCommandTagsPostsNothing() {
            const dialog = openDialog(false)
            verify(findChild(find(dialog, "widgetCommandScroller"), "commandRow_0") === null)
            save(dialog)
            wait(200)
            compare(WidgetCommandTest.commandBodies().length, 0)
        }

        function test_cancelSendsNothing() {
            const dialog = openDialog()
            mouseClick(find(row(dialog, 0), "commandOption_0"))
            mouseClick(find(dialog, "widgetCommandCancel"))
            tryCompare(host, "openCount", 0)
            wait(200)
            compare(WidgetCommandTest.commandBodies().length, 0)
            compare(WidgetCommandTest.widgetValues(), ["2:1", "1:1", "3:12.34", "4:80", "5:0"])
        }
    }
}
