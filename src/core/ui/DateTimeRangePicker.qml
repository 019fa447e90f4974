import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// A modal bottom sheet for a start and an end date and time. openWith(start, end) shows it on that range;
// "Close", and Escape through it, gives picked(start, end); a tap outside gives dismissed() and no range.
Popup {
    id: sheet
    objectName: "dateTimeRangePicker"

    signal picked(date start, date end)
    signal dismissed()

    readonly property alias range: range
    property bool _closedByButton: false

    function openWith(start, end) {
        range.reset(start, end)
        startSide.showMonthOf(range.start)
        endSide.showMonthOf(range.end)
        _closedByButton = false
        open()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 600
    padding: 16
    background: Rectangle { color: Theme.white; radius: 12 }

    onClosed: {
        if (_closedByButton)
            picked(range.start, range.end)
        else
            dismissed()
    }

    DateTimeRange { id: range }

    // Escape is the sheet's own "Close", never a silent close.
    Shortcut {
        sequences: ["Escape"]
        enabled: sheet.visible
        onActivated: closeButton.clicked()
    }

    // The mouse wheel turns a tumbler, which takes no wheel of its own: a notch down shows the next item,
    // as the Down key does; a touchpad's small steps add up to notches.
    component WheelTurn: WheelHandler {
        property real rest: 0
        signal turned(int steps)
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            rest += event.angleDelta.y
            const notches = Math.trunc(rest / 120)
            if (notches === 0)
                return
            rest -= notches * 120
            turned(-notches)
        }
    }

    component Side: ColumnLayout {
        id: side
        property string title
        property date value
        property int shownMonth: 0
        property int shownYear: 2000
        // Only a shown wheel is turned by the user; before that its index follows the range alone.
        property bool live: false
        signal dayPicked(date day)
        signal timePicked(int hour, int minute)

        // The index a wheel of count items shows after the steps, going round.
        function turned(index, steps, count) {
            return ((index + steps) % count + count) % count
        }

        function showMonthOf(time) {
            shownMonth = time.getMonth()
            shownYear = time.getFullYear()
        }

        spacing: 4
        Label {
            text: side.title + Qt.formatDateTime(side.value, "yyyy/MM/dd HH:mm")
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.bold: true
        }
        RowLayout {
            ToolButton {
                objectName: side.objectName + "PreviousMonth"
                text: "\u2039"
                onClicked: {
                    if (side.shownMonth === 0) { side.shownMonth = 11; side.shownYear -= 1 }
                    else side.shownMonth -= 1
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale().standaloneMonthName(side.shownMonth) + " " + side.shownYear
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
            }
            ToolButton {
                objectName: side.objectName + "NextMonth"
                text: "\u203a"
                onClicked: {
                    if (side.shownMonth === 11) { side.shownMonth = 0; side.shownYear += 1 }
                    else side.shownMonth += 1
                }
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            font.family: Theme.fontFamily
        }
        MonthGrid {
            id: grid
            objectName: side.objectName + "Days"
            Layout.fillWidth: true
            month: side.shownMonth
            year: side.shownYear
            font.family: Theme.fontFamily
            delegate: Label {
                required property var model
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: model.month === grid.month ? 1 : 0.4
                text: model.day
                font: grid.font
                color: model.date.toDateString() === side.value.toDateString() ? Theme.white : Theme.black87
                background: Rectangle {
                    color: Theme.blue
                    radius: height / 2
                    visible: model.date.toDateString() === side.value.toDateString()
                }
            }
            onClicked: (day) => side.dayPicked(day)
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Tumbler {
                id: hours
                objectName: side.objectName + "Hours"
                model: 24
                visibleItemCount: 3
                implicitHeight: 90
                currentIndex: side.value.getHours()
                // Every change the wheel shows (drag, wheel, keys) is taken at once. The range's own changes
                // come back through the binding equal to the value and are not sent again, so the other
                // tumbler's binding is never overtaken by a stale minute.
                onCurrentIndexChanged: if (side.live && currentIndex !== side.value.getHours())
                    side.timePicked(currentIndex, side.value.getMinutes())
                WheelTurn {
                    onTurned: (steps) => side.timePicked(side.turned(hours.currentIndex, steps, 24),
                                                         side.value.getMinutes())
                }
            }
            Label { text: ":"; font.pixelSize: 18 }
            Tumbler {
                id: minutes
                objectName: side.objectName + "Minutes"
                model: 60
                visibleItemCount: 3
                implicitHeight: 90
                currentIndex: side.value.getMinutes()
                onCurrentIndexChanged: if (side.live && currentIndex !== side.value.getMinutes())
                    side.timePicked(side.value.getHours(), currentIndex)
                WheelTurn {
                    onTurned: (steps) => side.timePicked(side.value.getHours(),
                                                         side.turned(minutes.currentIndex, steps, 60))
                }
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            spacing: 24
            Side {
                id: startSide
                live: sheet.opened
                objectName: "pickerStart"
                Layout.fillWidth: true
                title: "Start: "
                value: range.start
                onDayPicked: (day) => range.setStartDay(day)
                onTimePicked: (hour, minute) => range.setStartTime(hour, minute)
            }
            Side {
                id: endSide
                live: sheet.opened
                objectName: "pickerEnd"
                Layout.fillWidth: true
                title: "End: "
                value: range.end
                onDayPicked: (day) => range.setEndDay(day)
                onTimePicked: (hour, minute) => range.setEndTime(hour, minute)
            }
        }
        Button {
            id: closeButton
            objectName: "pickerClose"
            Layout.alignment: Qt.AlignRight
            flat: true
            contentItem: Row {
                spacing: 6
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Close"
                    textFormat: Text.PlainText
                    color: Theme.blue
                    font.family: Theme.fontFamily
                    font.bold: true
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Glyphs.material("check_circle_outline")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 20
                    color: Theme.blue
                }
            }
            onClicked: {
                sheet._closedByButton = true
                sheet.close()
            }
        }
    }
}
