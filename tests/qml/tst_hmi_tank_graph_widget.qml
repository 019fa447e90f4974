import QtQuick
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest
import BrenvoxTankGraphTest

// The tank graph in its widget frame: the spinner until the first trend list, then the chart with its
// bounds, line and right-hand labels, and the level gauge of the live value. The trend comes from the
// view tests' stand-in after the tank's one-second delay.
Rectangle {
    id: root
    width: 460
    height: 200
    color: "#121212"

    Component {
        id: frameComponent
        HmiWidgetFrame {}
    }

    TestCase {
        name: "HmiTankGraphWidget"
        when: windowShown

        function place(model) {
            HmiWidgetTest.setSize(model, 410, 160)
            const frame = createTemporaryObject(frameComponent, root,
                                                { model: model, x: 20, y: 20, width: 410, height: 160 })
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            return frame
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function labelItems(frame) {
            return Array.from(find(frame, "chartArea").children).filter(item => item.objectName === "trendLabel")
        }

        // The labels' texts from the top down, once each stands at the height its bound maps to.
        function labelsTopDown(frame) {
            const chart = find(frame, "trendChart")
            const series = frame.body.view.trendLine
            const placed = () => labelItems(frame).every(label => {
                const at = chart.y + chart.mapToPosition(Qt.point(0, label.modelData.y), series).y
                return Math.abs(label.y + label.height / 2 - at) <= 1
            })
            tryVerify(placed, 2000, "labels away from their bounds")
            const labels = labelItems(frame)
            labels.sort((a, b) => a.y - b.y)
            // Inside the plot, top to bottom.
            verify(labels[0].y + labels[0].height / 2 >= chart.plotArea.y - 1)
            return labels.map(label => label.text)
        }

        // Axes are no items of the scene: the chart hands them out by series.
        function axis(frame, vertical) {
            const chart = find(frame, "trendChart")
            const series = frame.body.view.trendLine
            return vertical ? chart.axisY(series) : chart.axisX(series)
        }

        function test_unsavedTankShowsTheSpinnerThenAnEmptyChart() {
            const frame = place(TankGraphTest.makeTank(-1, 0, 10, []))
            const view = frame.body.view
            verify(find(frame, "trendSpinner").visible)
            verify(!find(frame, "trendChart").visible)
            tryVerify(() => view.tankState.hasTrend, 3000)
            verify(!find(frame, "trendSpinner").visible)
            verify(find(frame, "trendChart").visible)
            compare(axis(frame, true).min, -0.5)
            compare(axis(frame, true).max, 10.5)
            compare(frame.body.view.trendLine.count, 0)
            compare(labelsTopDown(frame), ["10", "5", "0"])
            compare(TankGraphTest.trendReads(-1), 0)

            // A live 12 on 0 to 10: the bar fills the gauge, the text tells the value.
            HmiWidgetTest.pushValues(frame.widget, [12])
            tryCompare(find(frame, "valueText"), "text", "12.00 ft")
            const gauge = find(frame, "levelGauge")
            tryCompare(find(gauge, "levelBar"), "height", gauge.height, 3000)
        }

        function test_savedTankDrawsItsTrend() {
            const samples = [20, 35.5, null, 60, 130, 90, 75, null, 80, 82]
            const frame = place(TankGraphTest.makeTank(4, 0, 100, samples))
            const view = frame.body.view
            tryVerify(() => view.tankState.hasTrend, 3000)
            compare(TankGraphTest.trendReads(4), 1)
            compare(axis(frame, true).min, -6.5)
            compare(axis(frame, true).max, 136.5)
            compare(axis(frame, false).max, samples.length)
            const line = frame.body.view.trendLine
            compare(line.count, 8)
            compare(line.at(7), Qt.point(9, 82))
            compare(labelsTopDown(frame), ["130", "65", "0"])
            compare(find(frame, "periodText").text, "-24hr")

            HmiWidgetTest.pushValues(frame.widget, [82.456])
            tryCompare(find(frame, "valueText"), "text", "82.46 ft")
            if (HmiWidgetTest.screenshotFolder !== "") {
                wait(1200)
                let saved = false
                root.grabToImage(result => { saved = result.saveToFile(HmiWidgetTest.screenshotPath("tank_graph")) })
                tryVerify(() => saved, 5000)
            }
        }
    }
}
