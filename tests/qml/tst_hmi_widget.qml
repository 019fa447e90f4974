import QtQuick
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest

// The widget frame, its state and the bodies of the kinds, each in its own offscreen scene.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: frameComponent
        HmiWidgetFrame { width: 200; height: 160 }
    }
    Component {
        id: bareWidgetComponent
        HmiWidget {}
    }
    Component {
        id: menuComponent
        HmiWidgetMenu {}
    }

    TestCase {
        name: "HmiWidget"
        when: windowShown

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }
        function showFrame(model) {
            const frame = createTemporaryObject(frameComponent, root, { model: model })
            verify(frame !== null)
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            return frame
        }

        function test_builtWidgetIsNormalAndHeldByItsModel() {
            const model = HmiWidgetTest.makeModel("led_1", "Lamp")
            const frame = showFrame(model)
            verify(frame.widget.built)
            verify(HmiWidgetTest.viewOf(model) === frame.widget)
            compare(HmiWidgetTest.highlighted(model), false)
        }

        function test_editSetsAndNormalClearsTheHighlight() {
            const model = HmiWidgetTest.makeModel("led_1", "Lamp")
            const frame = showFrame(model)
            frame.widget.startEdit()
            tryCompare(frame.widget, "state", HmiWidget.Edit)
            compare(HmiWidgetTest.highlighted(model), true)
            frame.widget.endEdit()
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            compare(HmiWidgetTest.highlighted(model), false)
        }

        // Each push replaces the values and redraws the body; a selected widget loses its highlight.
        function test_pushReplacesValuesAndRedrawsTheBody() {
            const model = HmiWidgetTest.makeModel("text_box_1", "Flow")
            const frame = showFrame(model)
            const valueText = find(frame.body, "valueText")
            compare(valueText.text, "No Data")
            frame.widget.startEdit()
            tryCompare(frame.widget, "state", HmiWidget.Edit)

            verify(HmiWidgetTest.pushValues(frame.widget, [42.5, 1]))
            tryCompare(valueText, "text", "42.50")
            compare(find(frame.body, "unitsText").text, "gpm")
            compare(HmiWidgetTest.values(model), [42.5, 1])
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            compare(HmiWidgetTest.highlighted(model), false)

            verify(HmiWidgetTest.pushValues(frame.widget, [7]))
            tryCompare(valueText, "text", "7.00")
            compare(HmiWidgetTest.values(model), [7])
        }

        function test_pushBeforeBuiltIsLost() {
            const model = HmiWidgetTest.makeModel("text_box_1", "Flow")
            const widget = createTemporaryObject(bareWidgetComponent, root, { model: model })
            verify(HmiWidgetTest.pushValues(widget, [3]))
            widget.startEdit()
            wait(50)
            compare(HmiWidgetTest.values(model), null)
            compare(widget.state, HmiWidget.Unitialized)
            compare(HmiWidgetTest.highlighted(model), null)

            widget.markBuilt()
            tryCompare(widget, "state", HmiWidget.Normal)
            verify(HmiWidgetTest.pushValues(widget, [4]))
            tryVerify(() => HmiWidgetTest.values(model) !== null)
            compare(HmiWidgetTest.values(model), [4])
        }

        function test_outlineOnlyWhenWriteable_data() {
            return [
                { tag: "missing", writeable: undefined, shown: false },
                { tag: "false", writeable: false, shown: false },
                { tag: "true", writeable: true, shown: true },
            ]
        }
        function test_outlineOnlyWhenWriteable(data) {
            const frame = showFrame(HmiWidgetTest.makeModel("led_1", "Lamp", data.writeable))
            const outline = find(frame, "widgetOutline")
            compare(outline.visible, data.shown)
            verify(Qt.colorEqual(outline.color, data.shown ? Theme.blue : "transparent"))
        }

        // A title or status change made in the model shows without a new frame.
        function test_titleBarFollowsTheModel() {
            const model = HmiWidgetTest.makeModel("led_1", "Lamp")
            const frame = showFrame(model)
            const title = find(frame, "widgetTitle")
            const glyph = find(frame, "statusGlyph")
            compare(title.text, "Lamp")
            compare(glyph.text, Glyphs.fontAwesome(0xe142))
            verify(Qt.colorEqual(glyph.color, Theme.orange))
            verify(find(frame, "checkMark").visible)

            HmiWidgetTest.renameInPlace(model, "Main lamp")
            tryCompare(title, "text", "Main lamp")

            HmiWidgetTest.setCommandStatuses(model, [2, 3])
            frame.widget.updateStatusIndicators()
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            compare(glyph.text, Glyphs.fontAwesome(0xf55a))
            verify(Qt.colorEqual(glyph.color, Theme.red))
            HmiWidgetTest.setCommandStatuses(model, [2, 2])
            tryCompare(glyph, "text", Glyphs.fontAwesome(0xe267))
            verify(Qt.colorEqual(glyph.color, Theme.green))
        }

        function test_unknownTypeShowsItsName_data() {
            return [
                { tag: "other", type: "gauge_9", text: "UnknownWidget: gauge_9" },
                { tag: "none", type: null, text: "UnknownWidget: " },
            ]
        }
        function test_unknownTypeShowsItsName(data) {
            const model = data.type === null ? HmiWidgetTest.makeBareModel()
                                             : HmiWidgetTest.makeModel(data.type, "Odd")
            const frame = showFrame(model)
            const text = find(frame.body, "unknownWidget")
            verify(text.visible)
            compare(text.text, data.text)
            compare(frame.body.view, null)
        }

        function test_unknownTypeHasAnEmptyTile() {
            const menu = createTemporaryObject(menuComponent, root, { type: "gauge_9" })
            compare(menu.width, 0)
            compare(menu.height, 0)
            verify(!find(menu, "menuItem").visible)
        }

        function test_tiles_data() {
            return [
                { tag: "radial_gauge_1", glyph: 0xf626 },
                { tag: "text_box_1", glyph: 0xe1bf },
                { tag: "led_1", glyph: 0xe420 },
                { tag: "linear_gauge_1", glyph: 0xf548 },
                { tag: "tank_graph_1", glyph: 0xe452 },
                { tag: "pump_controller_1", glyph: 0xe442 },
            ]
        }
        function test_tiles(data) {
            const menu = createTemporaryObject(menuComponent, root, { type: data.tag })
            verify(menu.width > 0 && menu.height > 0)
            const glyph = find(menu, "menuGlyph")
            compare(glyph.text, Glyphs.fontAwesome(data.glyph))
            compare(glyph.font.weight, Glyphs.fontAwesomeWeight(data.glyph))
            compare(glyph.font.pixelSize, 30)
            verify(Qt.colorEqual(glyph.color, Theme.white))
        }

        // Every kind gets its own body view.
        function test_bodyOfEachKind_data() {
            return [
                { tag: "radial_gauge_1", item: "radialGauge" },
                { tag: "text_box_1", item: "unitsText" },
                { tag: "led_1", item: "ledIcon" },
                { tag: "linear_gauge_1", item: "linearGauge" },
                { tag: "pump_controller_1", item: "callBadge" },
            ]
        }
        function test_bodyOfEachKind(data) {
            const frame = showFrame(HmiWidgetTest.makeModel(data.tag, "Kind"))
            verify(frame.body.view !== null)
            find(frame.body, data.item)
            verify(!find(frame.body, "unknownWidget").visible)
        }

        function test_ledRedrawsOnEachUpdate() {
            const model = HmiWidgetTest.makeModel("led_1", "Alarm")
            HmiWidgetTest.setLedType(model, "Alarm")
            const frame = showFrame(model)
            const text = find(frame.body, "ledText")
            compare(text.text, "No Data")
            HmiWidgetTest.pushValues(frame.widget, [1])
            tryCompare(text, "text", "Alarm")
            verify(Qt.colorEqual(find(frame.body, "ledIcon").color, Theme.red900))
            HmiWidgetTest.pushValues(frame.widget, [0])
            tryCompare(text, "text", "OK")
        }

        // The pointer settles on the axis end for a value past the range, and the text keeps the value.
        function test_radialPointerStaysOnTheAxis() {
            const model = HmiWidgetTest.makeModel("radial_gauge_1", "Pressure")
            const frame = showFrame(model)
            const pointer = find(frame.body, "gaugePointer")
            compare(pointer.rotation, 135)
            HmiWidgetTest.pushValues(frame.widget, [250.5])
            tryCompare(find(frame.body, "valueText"), "text", "250.50 psi")
            tryCompare(pointer, "rotation", 405, 5000)
        }

        function test_pumpSpeedLine() {
            const model = HmiWidgetTest.makeModel("pump_controller_1", "Pump")
            const frame = showFrame(model)
            const speed = find(frame.body, "speedText")
            verify(speed.visible)
            compare(speed.text, "No Data")
            HmiWidgetTest.pushValues(frame.widget, [1, 1, 45, 2, 0])
            tryCompare(speed, "text", "45.00 %")
            compare(find(frame.body, "modeText").text, "Auto")
            verify(Qt.colorEqual(find(frame.body, "pumpGlyph").color, Theme.green))
        }
    }
}
