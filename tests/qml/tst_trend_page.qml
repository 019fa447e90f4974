import QtQuick
import QtQuick.Controls
import QtCharts
import QtTest
import Brenvox
import BrenvoxTrendTest

// The trend page in a real scene, on the application's trend state holder and the in-process stand-in.
Item {
    id: root
    width: 1100
    height: 800

    Component {
        id: pageComponent
        TrendPage {
            width: root.width
            height: root.height
            chartAnimationMs: 0
        }
    }

    TestCase {
        id: testCase
        name: "TrendPage"
        when: windowShown

        function cleanup() { TrendTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function findAll(parentItem, name) {
            const found = []
            const visit = (item) => {
                if (item.objectName === name && item.visible)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i])
            }
            visit(parentItem)
            return found
        }

        function openPage(graphsDelayMs, seriesDelayMs) {
            TrendTest.reset(graphsDelayMs, seriesDelayMs)
            tryCompare(TrendTest, "ready", true)
            TrendTest.graphsEntry()
            return createTemporaryObject(pageComponent, root, {})
        }

        function pickFirstGraph(page) {
            tryCompare(page.controller, "state", TrendPageController.Empty)
            find(page, "trendSavedGraphs").activated(0)
            tryCompare(page.controller, "state", TrendPageController.DataLoaded, 10000)
            return find(page, "trendChart")
        }

        function test_loadingThenTheDropDown() {
            const page = openPage(300, 0)
            verify(page.loadingView)
            compare(find(page, "trendTitle").text, "Brenvox Mobile HMI")
            const loading = find(page, "trendLoadingText")
            verify(loading.visible)
            compare(loading.text, "Loading Saved Trend Graphs... Please Wait")
            compare(loading.font.pixelSize, 24)
            verify(Qt.colorEqual(loading.color, "#FF9800"))
            verify(Qt.colorEqual(page.background.color, "#000000"))

            tryCompare(page.controller, "state", TrendPageController.Empty, 5000)
            compare(find(page, "trendTitle").text, "Brenvox Mobile Trend Graphs")
            verify(Qt.colorEqual(page.background.color, "#FFFFFF"))
            const empty = find(page, "trendEmptyText")
            verify(empty.visible)
            compare(empty.text, "Please select graph from the dropdown list.")
            const dropDown = find(page, "trendSavedGraphs")
            compare(dropDown.count, 2)
            compare(dropDown.displayText, "Select saved graph to load.")
            verify(!find(page, "trendNameGroup").visible)
            const end = new Date()
            const start = new Date(end.getTime() - 86400 * 1000)
            compare(find(page, "trendPeriodStart").text, "Start: " + Qt.formatDateTime(start, "yyyy/MM/dd HH:mm"))
            compare(find(page, "trendPeriodEnd").text, "End: " + Qt.formatDateTime(end, "yyyy/MM/dd HH:mm"))
        }

        function test_pickLoadsSamples() {
            const page = openPage(0, 300)
            tryCompare(page.controller, "state", TrendPageController.Empty)
            find(page, "trendSavedGraphs").activated(1)
            tryCompare(page.controller, "state", TrendPageController.DataLoading)
            verify(find(page, "trendChartSpinner").visible)
            tryCompare(page.controller, "state", TrendPageController.DataLoaded, 10000)
            compare(TrendTest.requestCount("device/"), 4)
            compare(find(page, "trendGraphName").text, "Pump panel*")
            const chart = find(page, "trendChart")
            compare(chart.count, 4)
            const names = ["North Lift_Wet Well Level", "North Lift_Discharge Pressure", "Pump Panel_Flow",
                           "Pump Panel_Motor Current"]
            const sides = [Qt.AlignLeft, Qt.AlignLeft, Qt.AlignRight, Qt.AlignRight]
            for (let i = 0; i < 4; ++i) {
                const series = chart.series(i)
                compare(series.name, names[i])
                compare(series.count, 49)
                const axis = chart.axisY(series)
                compare(axis.titleText, names[i])
                compare(axis.alignment, sides[i])
            }
            // Values arrive in hundredths: channel 1's last sample, 1000, is drawn at 10.
            compare(chart.series(0).at(48).y, 10)
            compare(chart.axisY(chart.series(1)).max, 100)
        }

        function test_pickerOpensOnTheLastDay() {
            const page = openPage(0, 0)
            pickFirstGraph(page)
            const picker = findChild(Overlay.overlay, "dateTimeRangePicker")
                           || findChild(page, "dateTimeRangePicker")
            verify(picker !== null)
            mouseClick(find(page, "trendPeriodBox"))
            tryCompare(picker, "opened", true)
            const now = Date.now()
            verify(Math.abs(picker.range.end.getTime() - now) < 120 * 1000)
            compare(picker.range.end.getTime() - picker.range.start.getTime(), 86400 * 1000)

            // A start after the end takes the end along.
            picker.range.setStartDay(new Date(2024, 1, 10))
            picker.range.setEndDay(new Date(2024, 1, 5))
            compare(picker.range.start.getDate(), 5)
            picker.range.start = new Date(2024, 1, 1, 8, 30)
            picker.range.end = new Date(2024, 1, 3, 17, 45)
            const before = TrendTest.requestCount("device/")
            const closeButton = find(picker.contentItem, "pickerClose")
            mouseClick(closeButton)
            tryCompare(picker, "visible", false)
            compare(find(page, "trendPeriodStart").text, "Start: 2024/02/01 08:30")
            compare(find(page, "trendPeriodEnd").text, "End: 2024/02/03 17:45")
            tryCompare(page.controller, "state", TrendPageController.DataLoaded, 10000)
            tryVerify(() => TrendTest.requestCount("device/") === before + 4)

            // Opening again: the last 24 hours, not the page's period; dismissing changes nothing.
            mouseClick(find(page, "trendPeriodBox"))
            tryCompare(picker, "opened", true)
            verify(Math.abs(picker.range.end.getTime() - Date.now()) < 120 * 1000)
            picker.close()
            tryCompare(picker, "visible", false)
            compare(find(page, "trendPeriodStart").text, "Start: 2024/02/01 08:30")
        }

        function test_saveToasts_data() {
            return [
                { tag: "saved", status: 200, toast: "Graph configuration successfully saved." },
                { tag: "refused", status: 204,
                  toast: "Failed to save graph.  Error message is: Get user failed with HTTP code 204" },
            ]
        }
        function test_saveToasts(data) {
            const page = openPage(0, 0)
            pickFirstGraph(page)
            TrendTest.answerSave(data.status)
            // Every state as it comes: the reload after the save may pass through quicker than a poll.
            const seen = []
            const record = () => seen.push(page.controller.state)
            page.controller.stateChanged.connect(record)
            mouseClick(find(page, "trendSaveButton"))
            tryVerify(() => seen.indexOf(TrendPageController.Unitialized) >= 0)
            page.controller.stateChanged.disconnect(record)
            compare(TrendTest.toastTitles(), [data.toast])
            // The same graph comes back after the saved graphs are read again.
            tryCompare(page.controller, "state", TrendPageController.DataLoaded, 10000)
        }

        function test_legendCellsPerWidth_data() {
            return [
                { tag: "small", width: 700, columns: 12 },
                { tag: "medium", width: 900, columns: 4 },
                { tag: "large", width: 1100, columns: 3 },
            ]
        }
        function test_legendCellsPerWidth(data) {
            const page = openPage(0, 0)
            page.width = data.width
            pickFirstGraph(page)
            const grid = find(page, "trendLegend")
            const cells = findAll(grid, "trendLegendCell")
            compare(cells.length, 4)
            for (const cell of cells)
                compare(cell.width, Math.floor(grid.width * data.columns / 12))
            compare(find(cells[1], "trendLegendName").text, "Discharge Pressure")
        }

        // Past one day a time alone would name two moments: the labels carry the date too.
        function test_timeLabelsDatedPastOneDay_data() {
            return [
                // A two-day period whose samples stop short of its ends.
                { tag: "two days", hours: 47, dated: true },
                { tag: "a day and a half", hours: 36, dated: true },
                { tag: "within a day", hours: 20, dated: false },
            ]
        }
        function test_timeLabelsDatedPastOneDay(data) {
            const page = openPage(0, 0)
            TrendTest.spanSamples(data.hours)
            const chart = pickFirstGraph(page)
            const axis = chart.axisX(chart.series(0))
            compare(Math.round((axis.max.getTime() - axis.min.getTime()) / 3600000), data.hours)
            const first = new Date(axis.min.getTime())
            const dayLater = new Date(first.getTime() + 86400 * 1000)
            const label = Qt.formatDateTime(first, axis.format)
            const time = Qt.formatDateTime(first, "HH:mm")
            if (data.dated) {
                verify(label !== Qt.formatDateTime(dayLater, axis.format), "the same label a day later: " + label)
                verify(label.indexOf(time) >= 0, label)
                verify(label.split(/\D+/).indexOf(String(first.getDate())) >= 0, label + " lacks the day")
            } else {
                compare(label, time)
            }
        }

        function test_wheelAndDragMoveOnlyTime() {
            const page = openPage(0, 0)
            const chart = pickFirstGraph(page)
            const valueRanges = () => [0, 1, 2, 3].map(i => {
                const axis = chart.axisY(chart.series(i))
                return axis.min + ".." + axis.max
            })
            const values = valueRanges()
            const span = () => chart.model.timeMax.getTime() - chart.model.timeMin.getTime()
            const spanBefore = span()
            const area = chart.plotArea
            mouseWheel(chart, area.x + area.width / 2, area.y + area.height / 2, 0, 240)
            verify(span() < spanBefore, "the wheel zoomed in")
            compare(chart.axisX(chart.series(0)).max.getTime(), chart.model.timeMax.getTime())
            compare(valueRanges(), values)

            const minBefore = chart.model.timeMin.getTime()
            const zoomedSpan = span()
            mousePress(chart, area.x + 200, area.y + 50)
            mouseMove(chart, area.x + 260, area.y + 50)
            mouseMove(chart, area.x + 300, area.y + 50)
            mouseRelease(chart, area.x + 300, area.y + 50)
            verify(chart.model.timeMin.getTime() < minBefore, "dragging right shows earlier times")
            compare(span(), zoomedSpan)
            compare(valueRanges(), values)
        }

        // Series 3 and 4 on a device not in the cache are both "Unknown_Unknown": their lines bind to the
        // first of the two axes, and the second axis still stands.
        function test_axisPerSeriesWhenNamesRepeat() {
            const page = openPage(0, 0)
            TrendTest.dropDevice(102)
            const chart = pickFirstGraph(page)
            const valueAxes = []
            for (let i = 0; i < chart.axes.length; ++i) {
                if (chart.axes[i] !== chart.axisX(chart.series(0)))
                    valueAxes.push(chart.axes[i])
            }
            compare(valueAxes.map(axis => axis.titleText),
                    ["North Lift_Wet Well Level", "North Lift_Discharge Pressure", "Unknown_Unknown",
                     "Unknown_Unknown"])
            compare(valueAxes.map(axis => axis.alignment),
                    [Qt.AlignLeft, Qt.AlignLeft, Qt.AlignRight, Qt.AlignRight])
            compare(chart.lineSeries.length, 4)
        }

        function test_longPressShowsOneTooltipPerSeries() {
            const page = openPage(0, 0)
            const chart = pickFirstGraph(page)
            const area = chart.plotArea
            mousePress(chart, area.x + area.width / 2, area.y + area.height / 2)
            tryCompare(chart, "trackballShown", true, 2000)
            verify(find(chart, "trackballLine").visible)
            tryCompare(chart.trackballSamples, "length", 4)
            compare(findAll(chart, "trackballTooltip").length, 4)
            mouseRelease(chart, area.x + area.width / 2, area.y + area.height / 2)
            verify(!chart.trackballShown)
        }
    }
}
