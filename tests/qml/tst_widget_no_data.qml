import QtQuick
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest

// What each widget kind and the device tile's gauge draw for every sort of live value: "No Data" and
// no pointer, bar or level where there is no number; bars and levels as long as the value, read from
// the grabbed pixels.
Rectangle {
    id: root
    width: 1000
    height: 640
    color: "#121212"

    Component {
        id: frameComponent
        HmiWidgetFrame {}
    }
    Component {
        id: channelCardComponent
        DeviceChannelCard { width: 400 }
    }

    TestCase {
        name: "WidgetNoData"
        when: windowShown

        // The widgets draw blue bars on grey tracks; the pointers are the only black.
        function isBlue(grabbed, x, y) {
            const pixel = grabbed.pixel(Math.round(x), Math.round(y))
            return pixel.b - pixel.r > 0.4
        }
        // Black pixels on the ring the tile's pointer runs on, clear of the centre texts and the label.
        function ringBlackPixels(grabbed, gauge) {
            const centre = gauge.mapToItem(root, gauge.centreX, gauge.centreY)
            let count = 0
            for (let dx = -42; dx <= 42; ++dx)
                for (let dy = -42; dy <= 42; ++dy) {
                    const distance = Math.hypot(dx, dy)
                    if (distance < 30 || distance > 40)
                        continue
                    const pixel = grabbed.pixel(Math.round(centre.x + dx), Math.round(centre.y + dy))
                    if (pixel.r < 0.05 && pixel.g < 0.05 && pixel.b < 0.05)
                        ++count
                }
            return count
        }
        function blackPixels(grabbed, item) {
            const origin = item.mapToItem(root, 0, 0)
            let count = 0
            for (let x = Math.max(0, origin.x); x < Math.min(root.width, origin.x + item.width); ++x)
                for (let y = Math.max(0, origin.y); y < Math.min(root.height, origin.y + item.height); ++y) {
                    const pixel = grabbed.pixel(x, y)
                    if (pixel.r < 0.05 && pixel.g < 0.05 && pixel.b < 0.05)
                        ++count
                }
            return count
        }
        // Blue pixels along the middle of the linear gauge's bar, over the whole axis.
        function barPixels(grabbed, gauge, bar) {
            const origin = gauge.mapToItem(root, 0, bar.height / 2)
            let count = 0
            for (let x = 0; x < gauge.width; ++x)
                if (isBlue(grabbed, origin.x + x + 0.5, origin.y))
                    ++count
            return count
        }
        // Blue pixels down the middle of the tank's level bar, over the whole track.
        function levelPixels(grabbed, gauge, bar) {
            const origin = gauge.mapToItem(root, bar.x + bar.width / 2, 0)
            let count = 0
            for (let y = 0; y < gauge.height; ++y)
                if (isBlue(grabbed, origin.x, origin.y + y + 0.5))
                    ++count
            return count
        }

        function place(type, x, y, row, pumpValues) {
            const model = HmiWidgetTest.makeModel(type, type)
            HmiWidgetTest.setRange(model, row.range[0], row.range[1])
            const size = WidgetFactory.sizeOf(type)
            HmiWidgetTest.setSize(model, size.width, size.height)
            const frame = createTemporaryObject(frameComponent, root,
                                                { model: model, x: x, y: y, width: size.width, height: size.height })
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            if (row.values === null)
                return frame
            // The pump reads its speed from the third channel; the others the first value.
            const values = pumpValues && row.values.length > 0 ? [1, 1, row.values[0], 2, 0] : row.values
            const missing = row.missing ? (pumpValues ? 2 : 0) : -1
            verify(HmiWidgetTest.pushValuesMissing(frame.widget, values, missing))
            return frame
        }

        function test_readings_data() {
            // range [min, max]; values null for no values list; missing: the first value has none.
            return [
                { tag: "no values list", range: [0, 100], values: null, reading: null },
                { tag: "empty list", range: [0, 100], values: [], reading: null },
                { tag: "missing value", range: [0, 100], values: [0], missing: true, reading: null },
                { tag: "text value", range: [0, 100], values: ["12.5"], reading: null },
                { tag: "flag value", range: [0, 100], values: [true], reading: null },
                { tag: "NaN text", range: [0, 100], values: ["NaN"], reading: null },
                { tag: "zero", range: [0, 100], values: [0], reading: 0, text: "0.00" },
                { tag: "mid value", range: [0, 100], values: [50], reading: 50, text: "50.00" },
                { tag: "quarter", range: [0, 100], values: [25], reading: 25, text: "25.00" },
                { tag: "range minimum", range: [-20, 80], values: [-20], reading: -20, text: "-20.00" },
                { tag: "zero above the minimum", range: [-20, 80], values: [0], reading: 0, text: "0.00" },
                { tag: "range maximum", range: [-20, 80], values: [80], reading: 80, text: "80.00" }
            ]
        }
        function test_readings(row) {
            const hasValue = row.reading !== null
            const fraction = hasValue ? (row.reading - row.range[0]) / (row.range[1] - row.range[0]) : 0
            const readingText = hasValue ? row.text + " psi" : "No Data"

            const radial = place("radial_gauge_1", 10, 10, row)
            const linear = place("linear_gauge_1", 200, 10, row)
            const led = place("led_1", 500, 10, row)
            const textBox = place("text_box_1", 700, 10, row)
            const tank = place("tank_graph_1", 10, 200, row)
            const pump = place("pump_controller_1", 460, 200, row, true)

            // The pushes reach the widgets through their state holders, a turn of the event loop later.
            tryCompare(findChild(radial, "valueText"), "text", readingText)
            tryCompare(findChild(linear, "valueText"), "text", readingText)
            tryCompare(findChild(tank, "valueText"), "text", readingText)
            tryCompare(findChild(textBox, "valueText"), "text", hasValue ? row.text : "No Data")
            tryCompare(findChild(pump, "speedText"), "text", hasValue ? row.text + " %" : "No Data")
            tryCompare(findChild(led, "ledText"), "text",
                       hasValue ? (row.reading !== 0 ? "True" : "False") : "No Data")
            const ledIcon = findChild(led, "ledIcon")
            if (hasValue)
                verify(!Qt.colorEqual(ledIcon.color, Theme.grey), "a reading has its state's colour")
            else
                verify(Qt.colorEqual(ledIcon.color, Theme.grey), "no reading: grey, not " + ledIcon.color)

            const linearGauge = findChild(linear, "linearGauge")
            const valueBar = findChild(linearGauge, "valueBar")
            const levelGauge = findChild(tank, "levelGauge")
            const levelBar = findChild(levelGauge, "levelBar")
            // Past the bars' one second and the pointer's elastic two.
            tryVerify(() => Math.abs(valueBar.width - fraction * linearGauge.width) < 0.01, 3000)
            tryVerify(() => Math.abs(levelBar.height - fraction * levelGauge.height) < 0.01, 3000)
            wait(2200)

            const grabbed = grabImage(root)
            const barLength = barPixels(grabbed, linearGauge, valueBar)
            const levelLength = levelPixels(grabbed, levelGauge, levelBar)
            // A pixel either way for the antialiased rounded ends.
            verify(Math.abs(barLength - fraction * linearGauge.width) <= 1.5,
                   "bar " + barLength + " px of " + linearGauge.width)
            verify(Math.abs(levelLength - fraction * levelGauge.height) <= 1.5,
                   "level " + levelLength + " px of " + levelGauge.height)
            const pointer = blackPixels(grabbed, findChild(radial, "radialGauge"))
            if (hasValue)
                verify(pointer > 10, "a reading has its pointer")
            else
                compare(pointer, 0, "no reading, no pointer")
            if (HmiWidgetTest.screenshotFolder !== "") {
                let saved = false
                root.grabToImage(result => {
                    saved = result.saveToFile(HmiWidgetTest.screenshotPath("no_data_" + row.tag.replace(/ /g, "_")))
                })
                tryVerify(() => saved, 5000)
            }
        }

        function channel(centre, valueText) {
            return { label: "1: Pressure", rangeMin: 0, rangeMax: 100, centre: centre, gaugeValue: 0,
                     valueText: valueText, unitText: centre === 2 ? "psi" : (centre === 1 ? "Data" : ""),
                     segmentColor: "#09AD2C", alertRows: [], canAddAlert: true, canTrend: true, key: "id:1" }
        }

        function test_tileGauge_data() {
            // centre: 0 loading, 1 no value or no match, 2 a value with its text.
            return [
                { tag: "loading", centre: 0, text: "", reading: null, noData: false },
                { tag: "no value", centre: 1, text: "--", reading: null, noData: true },
                { tag: "a value without text", centre: 2, text: "", reading: null, noData: true },
                { tag: "a text", centre: 2, text: "high", reading: null, noData: true },
                { tag: "a flag", centre: 2, text: "true", reading: null, noData: true },
                { tag: "NaN text", centre: 2, text: "NaN", reading: null, noData: true },
                { tag: "infinity", centre: 2, text: "Infinity", reading: null, noData: true },
                { tag: "beyond a double", centre: 2, text: "1e999", reading: null, noData: true },
                { tag: "zero", centre: 2, text: "0", reading: 0, noData: false },
                { tag: "mid value", centre: 2, text: "50", reading: 50, noData: false },
                { tag: "padded", centre: 2, text: " 75.5 ", reading: 75.5, noData: false },
                { tag: "maximum", centre: 2, text: "100", reading: 100, noData: false }
            ]
        }
        function test_tileGauge(row) {
            const card = createTemporaryObject(channelCardComponent, root,
                                               { x: 10, y: 10, channel: channel(row.centre, row.text) })
            verify(card !== null)
            const gauge = findChild(card, "channelGauge")
            const pointer = findChild(gauge, "gaugePointer")
            const noData = findChild(card, "gaugeNoData")
            const valueText = findChild(card, "gaugeValueText")
            compare(noData.visible, row.noData)
            compare(noData.text, "No Data")
            compare(valueText.visible, row.reading !== null)
            if (row.reading !== null)
                compare(valueText.text, row.text)
            compare(findChild(card, "gaugeLoading").visible, row.centre === 0)
            compare(pointer.visible, row.reading !== null)
            // The tile's pointer is the larger one.
            const shape = findChild(gauge, "pointerShape")
            compare(shape.width, 15)
            compare(shape.height, 15)
            // Past the pointer's elastic swing.
            if (row.reading !== null)
                wait(2200)
            if (row.reading !== null)
                verify(Math.abs(pointer.rotation - (135 + row.reading / 100 * 270)) < 0.5,
                       "pointer at " + pointer.rotation)
            const black = ringBlackPixels(grabImage(root), gauge)
            if (row.reading !== null)
                verify(black > 20, "a reading has its pointer")
            else
                compare(black, 0, "no reading, no pointer")
            if (HmiWidgetTest.screenshotFolder !== "") {
                let saved = false
                card.grabToImage(result => {
                    saved = result.saveToFile(HmiWidgetTest.screenshotPath("tile_" + row.tag.replace(/ /g, "_")))
                })
                tryVerify(() => saved, 5000)
            }
        }

        // The HMI gauge keeps the small pointer.
        function test_hmiGaugePointerIsSmaller() {
            const frame = place("radial_gauge_1", 10, 10, { range: [0, 100], values: [40] })
            const shape = findChild(findChild(frame, "radialGauge"), "pointerShape")
            compare(shape.width, 10)
            compare(shape.height, 10)
        }
    }
}
