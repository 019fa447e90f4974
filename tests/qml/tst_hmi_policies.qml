import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxHmiPoliciesTest

// The HMI editing policies and the widget toolbox in a real scene, on a canvas loaded as the editor
// loads it.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: sceneComponent
        Item {
            id: scene
            property DiagramEditorContext context
            readonly property alias editor: editor
            readonly property alias menu: menu
            anchors.fill: parent
            HmiDraggableMenu {
                id: menu
                x: 0
                y: 0
                height: 320
                actions: HmiPoliciesTest.actions(scene.context)
            }
            DiagramEditor {
                id: editor
                x: 100
                y: 0
                width: 900
                height: 700
                context: scene.context
            }
        }
    }

    TestCase {
        id: testCase
        name: "HmiPolicies"
        when: windowShown

        function init() { HmiPoliciesTest.reset() }
        function cleanup() { HmiPoliciesTest.reset() }

        function sceneWith(widgets, editing) {
            const context = HmiPoliciesTest.createContext()
            HmiPoliciesTest.setEditing(context, editing)
            for (const w of widgets)
                HmiPoliciesTest.addWidget(context, w.id, w.type || "led_1", w.x, w.y, w.writeable, !!w.values)
            const scene = createTemporaryObject(sceneComponent, root, { context: context })
            verify(scene !== null)
            waitForRendering(scene)
            return scene
        }
        function componentView(scene, id) {
            const item = findChild(scene.editor, "component_" + id)
            verify(item !== null, "no component " + id)
            return item
        }
        // Every item with the name below the item.
        function allNamed(item, name) {
            let found = item.objectName === name && item.visible ? [item] : []
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(allNamed(item.children[i], name))
            return found
        }
        function decorations(scene) { return allNamed(scene.editor, "widgetDecorations") }
        function tapOn(scene, id) {
            mouseClick(componentView(scene, id), 40, 40)
            wait(0)
        }

        function test_selection() {
            const scene = sceneWith([{ id: "a", x: 40, y: 60 }, { id: "b", x: 300, y: 60 }], false)
            const context = scene.context
            tapOn(scene, "a")
            tryVerify(() => HmiPoliciesTest.highlighted(context, "a"))
            tryVerify(() => decorations(scene).length === 1)
            // Tapping it again keeps it.
            tapOn(scene, "a")
            waitForRendering(scene)
            verify(HmiPoliciesTest.highlighted(context, "a"))
            tryVerify(() => decorations(scene).length === 1)

            tapOn(scene, "b")
            tryVerify(() => HmiPoliciesTest.highlighted(context, "b") && !HmiPoliciesTest.highlighted(context, "a"))
            tryVerify(() => decorations(scene).length === 1)
            waitForRendering(scene)
            compare(decorations(scene).length, 1)
            const highlight = findChild(decorations(scene)[0], "widgetHighlight")
            compare(highlight.x, 300 - 2)

            // The empty canvas deselects.
            mouseClick(findChild(scene.editor, "canvasGestures"), 800, 600)
            tryVerify(() => !HmiPoliciesTest.highlighted(context, "b"))
            tryVerify(() => decorations(scene).length === 0)
        }

        function test_liveUpdateThenAnotherTap() {
            const scene = sceneWith([{ id: "a", x: 40, y: 60 }, { id: "b", x: 300, y: 60 }], true)
            const context = scene.context
            tapOn(scene, "a")
            tryVerify(() => decorations(scene).length === 1)
            verify(HmiPoliciesTest.liveUpdate(context, "a"))
            tryVerify(() => !HmiPoliciesTest.highlighted(context, "a"))
            // Its buttons stay until the next rebuild...
            waitForRendering(scene)
            compare(decorations(scene).length, 1)
            // ...which the next tap brings: only B looks selected.
            tapOn(scene, "b")
            tryVerify(() => HmiPoliciesTest.highlighted(context, "b"))
            tryVerify(() => decorations(scene).length === 1 && findChild(decorations(scene)[0], "widgetHighlight").x === 298)
        }

        function test_longPressResetsTheView() {
            const scene = sceneWith([{ id: "a", x: 40, y: 60 }], false)
            HmiPoliciesTest.setView(scene.context, 50, 30, 2)
            const gestures = findChild(scene.editor, "canvasGestures")
            mousePress(gestures, 800, 650)
            tryVerify(() => HmiPoliciesTest.scale(scene.context) === 1, 3000)
            mouseRelease(gestures, 800, 650)
            compare(HmiPoliciesTest.position(scene.context), Qt.point(0, 0))
        }

        function test_buttonsByMode_data() {
            return [
                { tag: "view mode, live, writeable", editing: false, values: true, writeable: true,
                  shown: ["Trend graphs", "Change setpoints"] },
                { tag: "edit mode, live, writeable", editing: true, values: true, writeable: true,
                  shown: ["Remove", "Trend graphs", "Change setpoints", "Properties"] },
                { tag: "edit mode, no live values", editing: true, values: false, writeable: true,
                  shown: ["Remove", "Trend graphs", "Properties"] },
                { tag: "view mode, not writeable", editing: false, values: true, writeable: false,
                  shown: ["Trend graphs"] },
                { tag: "view mode, writeable missing", editing: false, values: true, writeable: undefined,
                  shown: ["Trend graphs"] },
            ]
        }
        function test_buttonsByMode(data) {
            const scene = sceneWith([{ id: "a", x: 40, y: 80, values: data.values, writeable: data.writeable }],
                                    data.editing)
            tapOn(scene, "a")
            tryVerify(() => decorations(scene).length === 1)
            const shown = []
            for (const name of ["Remove", "Trend graphs", "Change setpoints", "Properties"]) {
                const button = findChild(decorations(scene)[0], "option_" + name)
                verify(button !== null, name)
                if (button.visible)
                    shown.push(name)
            }
            compare(shown, data.shown)
        }

        function test_toolboxTilesInTableOrder() {
            const scene = sceneWith([], true)
            const expected = ["radial_gauge_1", "text_box_1", "led_1", "linear_gauge_1", "tank_graph_1",
                              "pump_controller_1"]
            for (let index = 0; index < expected.length; ++index) {
                const cell = findChild(scene.menu, "toolboxCell_" + index)
                verify(cell !== null, "cell " + index)
                compare(cell.tooltip, expected[index])
                compare(cell.y, index * 50)
                verify(findChild(cell, "toolboxTile_" + expected[index]) !== null)
            }
        }

        function test_horizontalDragDropsAWidget() {
            HmiPoliciesTest.storeAccountId(31)
            const scene = sceneWith([{ id: "a", x: 300, y: 300 }], true)
            tapOn(scene, "a")
            tryVerify(() => HmiPoliciesTest.highlighted(scene.context, "a"))
            const tile = findChild(scene.menu, "toolboxTile_text_box_1")
            // Grabbed at (10, 20) of the tile, which is at (0, 50) in the scene: released so that the
            // feedback's corner lands at scene (229, 131), canvas (129, 131), on the grid (120, 140).
            mousePress(tile, 10, 20)
            for (let step = 1; step <= 10; ++step) {
                mouseMove(tile, 10 + 229 * step / 10, 20 + 81 * step / 10, -1, Qt.LeftButton)
                waitForRendering(scene)
            }
            mouseRelease(tile, 239, 101)
            tryVerify(() => HmiPoliciesTest.droppedCount(scene.context) === 1, 3000)
            const model = HmiPoliciesTest.dropped(scene.context, 0)
            compare(model.x, 120)
            compare(model.y, 140)
            compare(model.type, "text_box_1")
            compare(model.accountId, 31)
            compare(model.hmiId, -1)
            verify(["Level", "Pressure", "Speed", "FlowRate"].indexOf(model.title) >= 0, model.title)
            tryVerify(() => !HmiPoliciesTest.highlighted(scene.context, "a"))
            compare(HmiPoliciesTest.componentCount(scene.context), 1) // added only after "Create"
        }

        function test_verticalDragDragsNothing() {
            const scene = sceneWith([], true)
            const tile = findChild(scene.menu, "toolboxTile_led_1")
            mousePress(tile, 25, 25)
            for (let step = 1; step <= 10; ++step) {
                mouseMove(tile, 25, 25 + 8 * step, -1, Qt.LeftButton)
                waitForRendering(scene)
                verify(!tile.dragging)
            }
            mouseRelease(tile, 25, 105)
            wait(50)
            compare(HmiPoliciesTest.droppedCount(scene.context), 0)
        }

        function savePicture(item, name) {
            let saved = false
            item.grabToImage(result => { saved = result.saveToFile(HmiPoliciesTest.screenshotPath(name)) })
            tryVerify(() => saved, 5000)
        }

        // Pictures to look at: a selected widget at scales 1 and 2, and a tile dragged over the canvas.
        function test_pictures() {
            if (HmiPoliciesTest.screenshotFolder === "")
                skip("BRENVOX_WIDGET_SCREENSHOTS is not set")
            for (const scale of [1, 2]) {
                const scene = sceneWith([{ id: "a", x: 60, y: 80, type: "radial_gauge_1", values: true,
                                           writeable: true }], true)
                HmiPoliciesTest.setView(scene.context, 0, 0, scale)
                waitForRendering(scene)
                tapOn(scene, "a")
                tryVerify(() => decorations(scene).length === 1)
                waitForRendering(scene)
                savePicture(root, "selected_scale_" + scale)
                scene.destroy()
            }
            const scene = sceneWith([{ id: "a", x: 300, y: 300, type: "led_1" }], true)
            const tile = findChild(scene.menu, "toolboxTile_tank_graph_1")
            mousePress(tile, 25, 25)
            for (let step = 1; step <= 10; ++step) {
                mouseMove(tile, 25 + 30 * step, 25 + 10 * step, -1, Qt.LeftButton)
                waitForRendering(scene)
            }
            verify(tile.dragging)
            // From the window, so the feedback in its overlay is in the picture.
            grabImage(root).save(HmiPoliciesTest.screenshotPath("toolbox_drag"))
            mouseRelease(tile, 325, 125)
        }
    }
}
