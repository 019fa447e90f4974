import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox

// The trend page's period picker: Escape goes through its "Close" and returns the range shown; a tap
// outside still returns nothing.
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
    }
}
