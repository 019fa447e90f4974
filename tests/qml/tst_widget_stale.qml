import QtQuick
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest

// Old values, as the HMI's refresh marks them: grey value texts and a clock in the title bar, until the
// mark is cleared.
Rectangle {
    id: root
    width: 700
    height: 400
    color: "#121212"

    Component {
        id: frameComponent
        HmiWidgetFrame {}
    }

    TestCase {
        name: "WidgetStale"
        when: windowShown

        function test_marked_data() {
            return [
                { tag: "radial gauge", type: "radial_gauge_1", values: [40], texts: ["valueText"] },
                { tag: "linear gauge", type: "linear_gauge_1", values: [40], texts: ["valueText"] },
                { tag: "LED", type: "led_1", values: [1], texts: ["ledText"] },
                { tag: "text box", type: "text_box_1", values: [12.5], texts: ["valueText", "unitsText"] },
                { tag: "tank", type: "tank_graph_1", values: [5], texts: ["valueText"] },
                { tag: "pump", type: "pump_controller_1", values: [1, 1, 45, 2, 0], texts: ["speedText", "modeText"] },
                // Old emptiness is old too.
                { tag: "without a value", type: "radial_gauge_1", values: [], texts: ["valueText"] }
            ]
        }
        function test_marked(row) {
            const model = HmiWidgetTest.makeModel(row.type, "Widget")
            const size = WidgetFactory.sizeOf(row.type)
            HmiWidgetTest.setSize(model, size.width, size.height)
            const frame = createTemporaryObject(frameComponent, root,
                                                { model: model, x: 10, y: 10, width: size.width, height: size.height })
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            verify(HmiWidgetTest.pushValues(frame.widget, row.values))
            const glyph = findChild(frame, "staleGlyph")
            verify(glyph !== null, "the title bar has a stale mark")
            const texts = row.texts.map(name => findChild(frame.body, name))
            const liveColours = texts.map(text => Qt.color(text.color))
            compare(glyph.visible, false)
            for (const text of texts)
                verify(!Qt.colorEqual(text.color, Theme.grey), text.objectName + " is not grey while live")

            HmiWidgetTest.setValuesStale(model, true)
            tryCompare(glyph, "visible", true)
            compare(glyph.text, Glyphs.fontAwesome(0xf017))
            for (const text of texts)
                verify(Qt.colorEqual(text.color, Theme.grey), text.objectName + " is grey when old: " + text.color)
            if (HmiWidgetTest.screenshotFolder !== "") {
                let saved = false
                root.grabToImage(result => {
                    saved = result.saveToFile(HmiWidgetTest.screenshotPath("stale_" + row.tag.replace(/ /g, "_")))
                })
                tryVerify(() => saved, 5000)
            }

            // The next good refresh clears the mark; the values are drawn as before.
            HmiWidgetTest.setValuesStale(model, false)
            tryCompare(glyph, "visible", false)
            for (let i = 0; i < texts.length; ++i)
                verify(Qt.colorEqual(texts[i].color, liveColours[i]), texts[i].objectName + " is live again")
        }
    }
}
