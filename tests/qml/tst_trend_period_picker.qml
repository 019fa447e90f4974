import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox

// The trend page's period picker: Escape goes through its "Close" and returns the range shown; a tap
// outside still returns nothing; its hour and minute wheels are taken as they show, however turned.
Item {
    id: root
    width: 900
    height: 900

    DateTimeRangePicker {
        id: picker
    }

    SignalSpy { id: pickedSpy; target: picker; signalName: "picked" }
    SignalSpy { id: dismissedSpy; target: picker; signalName: "dismissed" }

    TestCase {
        name: "TrendPeriodPicker"
        when: windowShown

        function init() {
            pickedSpy.clear()
            dismissedSpy.clear()
        }
        function cleanup() {
            if (picker.visible)
                picker.close()
            tryCompare(picker, "visible", false)
        }

        function test_closing_data() {
            return [
                { tag: "Escape", picked: 1, dismissed: 0 },
                { tag: "tap outside", picked: 0, dismissed: 1 },
            ]
        }

        function test_closing(data) {
            picker.openWith(new Date(2024, 1, 1, 8, 30), new Date(2024, 1, 3, 17, 45))
            tryCompare(picker, "opened", true)
            picker.range.setEndDay(new Date(2024, 1, 4))
            if (data.tag === "Escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, root.width / 2, 5)
            tryCompare(picker, "visible", false)
            compare(pickedSpy.count, data.picked)
            compare(dismissedSpy.count, data.dismissed)
            if (data.picked > 0) {
                compare(pickedSpy.signalArguments[0][0], new Date(2024, 1, 1, 8, 30))
                compare(pickedSpy.signalArguments[0][1], new Date(2024, 1, 4, 17, 45))
            }
        }

        function test_wheelsTakenAsShown_data() {
            return [
                { tag: "start hour, Down twice", wheel: "pickerStartHours", key: Qt.Key_Down, times: 2,
                  start: new Date(2024, 1, 1, 10, 30), end: new Date(2024, 1, 3, 17, 45) },
                { tag: "start minute, Up", wheel: "pickerStartMinutes", key: Qt.Key_Up, times: 1,
                  start: new Date(2024, 1, 1, 8, 29), end: new Date(2024, 1, 3, 17, 45) },
                { tag: "end minute, Down three times", wheel: "pickerEndMinutes", key: Qt.Key_Down, times: 3,
                  start: new Date(2024, 1, 1, 8, 30), end: new Date(2024, 1, 3, 17, 48) },
                { tag: "end hour, Up", wheel: "pickerEndHours", key: Qt.Key_Up, times: 1,
                  start: new Date(2024, 1, 1, 8, 30), end: new Date(2024, 1, 3, 16, 45) },
                { tag: "end hour, the wheel turned down", wheel: "pickerEndHours", wheelDelta: -120, times: 1,
                  start: new Date(2024, 1, 1, 8, 30), end: new Date(2024, 1, 3, 18, 45) },
                { tag: "start minute, the wheel turned up twice", wheel: "pickerStartMinutes", wheelDelta: 240,
                  times: -2, start: new Date(2024, 1, 1, 8, 28), end: new Date(2024, 1, 3, 17, 45) },
                { tag: "start hour, dragged one up", wheel: "pickerStartHours", drag: -30, times: 1,
                  start: new Date(2024, 1, 1, 9, 30), end: new Date(2024, 1, 3, 17, 45) },
            ]
        }

        // Keys and the mouse wheel turn a wheel without a drag; "Close" returns what the wheels show.
        function test_wheelsTakenAsShown(data) {
            picker.openWith(new Date(2024, 1, 1, 8, 30), new Date(2024, 1, 3, 17, 45))
            tryCompare(picker, "opened", true)
            const wheel = findChild(picker.contentItem, data.wheel)
            verify(wheel)
            const before = wheel.currentIndex
            if (data.wheelDelta !== undefined) {
                mouseWheel(wheel, wheel.width / 2, wheel.height / 2, 0, data.wheelDelta)
            } else if (data.drag !== undefined) {
                // In small steps, slowly, so that the wheel follows the finger and does not flick on.
                const x = wheel.width / 2, y = wheel.height / 2
                mousePress(wheel, x, y)
                for (let moved = 1; moved <= 10; ++moved)
                    mouseMove(wheel, x, y + data.drag * moved / 10, 20)
                mouseRelease(wheel, x, y + data.drag, Qt.LeftButton, Qt.NoModifier, 300)
            } else {
                wheel.forceActiveFocus()
                for (let i = 0; i < data.times; ++i)
                    keyClick(data.key)
            }
            // The wheel shows the change at once.
            const step = data.key === Qt.Key_Up ? -data.times : data.times
            tryCompare(wheel, "currentIndex", before + step)
            tryCompare(wheel, "moving", false)
            findChild(picker.contentItem, "pickerClose").clicked()
            tryCompare(picker, "visible", false)
            compare(pickedSpy.count, 1)
            compare(pickedSpy.signalArguments[0][0], data.start)
            compare(pickedSpy.signalArguments[0][1], data.end)
        }
    }
}
