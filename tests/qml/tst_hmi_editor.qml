import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxHmiEditorTest

// The HMI editor's view in a real scene: the controls of each mode and the toolbox panel's slide.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: editorComponent
        HmiEditor {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "HmiEditor"
        when: windowShown

        function cleanup() { HmiEditorTest.reset() }

        function makeEditor() {
            const view = createTemporaryObject(editorComponent, root, { editorState: HmiEditorTest.createEditor() })
            verify(view !== null)
            tryCompare(view, "viewing", true)
            return view
        }
        function option(view, tooltip) {
            const item = findChild(view, "option_" + tooltip)
            verify(item !== null, "no option " + tooltip)
            return item
        }
        function shown(view) {
            const names = []
            for (const tooltip of ["Cancel", "Save", "Edit HMI", "Add Widget", "Fit to Screen", "New HMI"]) {
                if (option(view, tooltip).visible)
                    names.push(tooltip)
            }
            return names
        }
        function press(view, tooltip) {
            const target = option(view, tooltip)
            mouseClick(target, target.width / 2, target.height / 2)
        }

        function test_controlsOfEachMode() {
            const view = makeEditor()
            compare(shown(view), ["Edit HMI", "Fit to Screen", "New HMI"])
            const edit = option(view, "Edit HMI")
            compare(edit.width, 40)
            verify(edit.circle)
            verify(!option(view, "New HMI").circle)
            compare(findChild(view, "hmiEditorCanvas").x, 16)
            compare(findChild(view, "hmiEditorCanvas").width, root.width - 32)

            press(view, "Edit HMI")
            tryCompare(view, "editing", true)
            compare(shown(view), ["Cancel", "Save", "Add Widget", "Fit to Screen"])
            const cancel = option(view, "Cancel")
            const save = option(view, "Save")
            // The options come in with the mode: their row is laid out a frame later, later still on a loaded machine.
            tryVerify(() => save.mapToItem(view, 0, 0).x - cancel.mapToItem(view, 0, 0).x === 50)
            compare(save.mapToItem(view, 0, 0).x + 40, root.width - 16)
            verify(!findChild(view, "hmiEditorSaving").visible)
            verify(!findChild(view, "hmiEditorRefreshing").visible)
        }

        function test_toolboxSlidesInAndOut() {
            const view = makeEditor()
            const toolbox = findChild(view, "hmiToolbox")
            compare(toolbox.width, 140)
            compare(toolbox.height, 320)
            compare(toolbox.x, -140)
            compare(toolbox.y, (root.height - 320) / 2)
            compare(findChild(view, "hmiToolboxPanel").color, "#424242")
            compare(findChild(view, "hmiToolboxTitle").text, "Widget Toolbox")
            verify(findChild(toolbox, "hmiDraggableMenu") !== null)

            press(view, "Edit HMI")
            tryCompare(view, "editing", true)
            press(view, "Add Widget")
            wait(100)
            verify(toolbox.x > -140 && toolbox.x < 0, "midway at " + toolbox.x)
            tryCompare(toolbox, "x", 0, 1000)

            const close = findChild(toolbox, "option_Close Toolbox")
            mouseClick(close, close.width / 2, close.height / 2)
            tryCompare(toolbox, "x", -140, 1000)
        }
    }
}
