import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxHmiEditorLayoutTest

// Tiles dragged out of the open toolbox with the mouse: only a release over the canvas, clear of the
// toolbox's panel, makes a widget (and asks for its configuration).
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
        name: "HmiToolboxDrop"
        when: windowShown

        function cleanup() { HmiEditorLayoutTest.reset() }

        function openToolbox() {
            const view = createTemporaryObject(editorComponent, root, { editorState: HmiEditorLayoutTest.createEditor() })
            verify(view !== null)
            tryCompare(view, "viewing", true)
            view.editorState.startEdit()
            tryCompare(view, "editing", true)
            view.editorState.openToolbox()
            tryCompare(findChild(view, "hmiToolbox"), "x", 0, 2000)
            return view
        }
        function tileCentre(view) {
            const tile = findChild(view, "toolboxTile_radial_gauge_1")
            verify(tile !== null)
            return tile.mapToItem(root, tile.width / 2, tile.height / 2)
        }
        // Presses on the tile and moves in small steps through the points given, without releasing.
        function dragThrough(view, points) {
            let at = tileCentre(view)
            mousePress(root, at.x, at.y)
            for (const point of points) {
                for (let step = 1; step <= 8; ++step) {
                    mouseMove(root, at.x + (point.x - at.x) * step / 8, at.y + (point.y - at.y) * step / 8)
                    wait(5)
                }
                at = point
            }
            return at
        }
        // No widget asked for, given the time a drop takes to arrive.
        function checkNoneAsked(count, label) {
            wait(600)
            compare(HmiEditorLayoutTest.addWidgetAsks, count, label)
        }

        function test_dropNeedsAReleaseOverTheVisibleCanvas() {
            const view = openToolbox()
            const panel = findChild(view, "hmiToolbox")
            const overPanel = panel.mapToItem(root, 110, panel.height - 60)

            // Over the canvas: one widget.
            let end = dragThrough(view, [Qt.point(500, 350)])
            mouseRelease(root, end.x, end.y)
            tryCompare(HmiEditorLayoutTest, "addWidgetAsks", 1, 5000)

            // Out over the canvas and back onto the panel.
            end = dragThrough(view, [Qt.point(500, 350), overPanel])
            mouseRelease(root, end.x, end.y)
            checkNoneAsked(1, "a release over the toolbox made a widget")

            // Escape while over the canvas cancels; the release afterwards drops nothing.
            end = dragThrough(view, [Qt.point(600, 300)])
            keyClick(Qt.Key_Escape)
            mouseMove(root, end.x + 10, end.y)
            mouseRelease(root, end.x + 10, end.y)
            checkNoneAsked(1, "a cancelled drag made a widget")

            // Off the canvas, into its margin: outside its visible area.
            end = dragThrough(view, [Qt.point(500, 350), Qt.point(500, root.height - 6)])
            mouseRelease(root, end.x, end.y)
            checkNoneAsked(1, "a release outside the canvas made a widget")

            // The tiles still drop after all that.
            end = dragThrough(view, [Qt.point(450, 300)])
            mouseRelease(root, end.x, end.y)
            tryCompare(HmiEditorLayoutTest, "addWidgetAsks", 2, 5000)
        }
    }
}
