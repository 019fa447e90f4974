import QtQuick
import QtTest
import Brenvox
import BrenvoxCanvasTest

// The diagram canvas in a real scene, on a policy set of the tests' own.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: editorComponent
        DiagramEditor { width: 800; height: 600 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "DiagramCanvas"
        when: windowShown

        function init() { CanvasTest.reset() }
        function cleanup() { CanvasTest.reset() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }
        function editorOn(context) {
            const editor = createTemporaryObject(editorComponent, root, { context: context })
            verify(editor !== null)
            waitForRendering(editor)
            return editor
        }
        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }
        function comparePoint(actual, x, y, what) {
            fuzzyCompare(actual.x, x, 1e-6, what + " x")
            fuzzyCompare(actual.y, y, 1e-6, what + " y")
        }
        // A left-button drag from (x, y) by (dx, dy) in steps, a frame drawn after each.
        function drag(item, x, y, dx, dy, steps, whileHeld) {
            mousePress(item, x, y)
            for (let step = 1; step <= steps; ++step) {
                mouseMove(item, x + dx * step / steps, y + dy * step / steps, -1, Qt.LeftButton)
                waitForRendering(item)
            }
            if (whileHeld)
                whileHeld()
            mouseRelease(item, x + dx, y + dy)
            waitForRendering(item)
        }

        function test_componentPlacement() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, 150, 120)
            CanvasTest.setView(context, 10, 20, 2)
            const editor = editorOn(context)

            const view = find(editor, "component_0")
            const stack = find(editor, "layerStack")
            comparePoint(view.mapToItem(stack, 0, 0), 210, 120, "component's corner")
            comparePoint(view.mapToItem(stack, view.width, view.height), 510, 360, "component's far corner")
            const body = find(view, "testBody")
            compare(body.width, 150)
            compare(body.height, 120)
            comparePoint(body.mapToItem(editor, 150, 120), 510, 360, "body's far corner")
        }

        // A pan or zoom moves the component and keeps the body made for it; zoomed out the body is drawn
        // as a picture of its own once the zoom has rested, zoomed in directly. The view over it follows
        // every rebuild.
        function test_viewChangesMoveComponentsAndKeepTheirBodies() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, 150, 120)
            CanvasTest.setView(context, 0, 0, 2)
            const editor = editorOn(context)
            const view = find(editor, "component_0")
            const body = find(view, "testBody")
            verify(!body.parent.layer.enabled, "drawn directly at scale 2")

            CanvasTest.setView(context, 30, -10, 0.5)
            const stack = find(editor, "layerStack")
            comparePoint(view.mapToItem(stack, 0, 0), 80, 15, "component's corner")
            comparePoint(view.mapToItem(stack, view.width, view.height), 155, 75, "component's far corner")
            verify(find(view, "testBody") === body, "the body was made again")
            compare(body.width, 150)
            // Once the zoom has rested, not within the gesture.
            verify(!body.parent.layer.enabled, "drawn as a picture before the zoom rested")
            tryVerify(() => body.parent.layer.enabled, 3000, "drawn as a picture at scale 0.5")
            waitForRendering(editor)
            const image = grabImage(editor)
            verify(Qt.colorEqual(image.pixel(117, 45), "#607d8b"), "body's middle: " + image.pixel(117, 45))

            CanvasTest.highlight(context, "0")
            const highlight = find(editor, "testHighlight")
            comparePoint(Qt.point(highlight.x, highlight.y), 79, 14, "highlight corner")
            CanvasTest.setView(context, 0, 0, 1)
            const moved = find(editor, "testHighlight")
            comparePoint(Qt.point(moved.x, moved.y), 98, 48, "highlight corner after the pan")

            CanvasTest.moveComponent(context, "0", 20, 10)
            comparePoint(view.mapToItem(stack, 0, 0), 120, 60, "component's corner after the move")
            verify(find(view, "testBody") === body, "the body was made again after the move")
        }

        // Zoomed out, a moving canvas draws its bodies' pictures together as one picture, in the same
        // place; at rest, and when that picture would be larger than twice the canvas, one by one.
        function test_movingZoomedOutDrawsOnePicture_data() {
            return [
                { tag: "fits", width: 150, together: true },
                { tag: "larger than twice the canvas", width: 3300, together: false },
            ]
        }
        function test_movingZoomedOutDrawsOnePicture(data) {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, data.width, 120)
            CanvasTest.setView(context, 30, -10, 0.5)
            const editor = editorOn(context)
            const picture = find(editor, "componentPicture")
            const body = find(find(editor, "component_0"), "testBody")
            tryVerify(() => body.parent.layer.enabled, 3000, "bodies drawn as pictures")
            tryVerify(() => !picture.layer.enabled, 3000, "one by one at rest")

            CanvasTest.setView(context, 40, 0, 0.5)
            compare(picture.layer.enabled, data.together, "together while moving")
            waitForRendering(editor)
            const image = grabImage(editor)
            verify(Qt.colorEqual(image.pixel(127, 55), "#607d8b"), "body's middle: " + image.pixel(127, 55))
            tryVerify(() => !picture.layer.enabled, 3000, "one by one again once it rests")
        }

        // While the one picture is shown, wheel steps only scale it until the zoom has moved by more than
        // two steps from the zoom it was drawn at; then it is drawn anew at the zoom.
        function test_wheelStepsScaleThePictureUntilTheThird() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, 150, 120)
            CanvasTest.setView(context, 30, -10, 0.5)
            const editor = editorOn(context)
            const picture = find(editor, "componentPicture")
            tryVerify(() => !picture.layer.enabled, 3000, "one by one at rest")

            mouseWheel(editor, 400, 300, 0, -120)
            verify(picture.layer.enabled, "together while zooming")
            const taken = picture.pictureScale
            let retaken = false
            for (let step = 0; step < 3; ++step) {
                mouseWheel(editor, 400, 300, 0, -120)
                const drawn = context.canvasState.drawnScale
                const expected = taken / drawn > 1.6 ? drawn : taken
                retaken = retaken || expected === drawn
                fuzzyCompare(picture.pictureScale, expected, 1e-9, "picture's zoom at " + drawn)
            }
            verify(retaken, "drawn anew after more than two steps")
        }

        // A drag on the background moves the layer stack's transform only, not the canvas state: zoomed
        // out, that too draws the bodies' pictures together, in the place the drag has moved them to.
        function test_backgroundDragZoomedOutDrawsOnePicture() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, 150, 120)
            CanvasTest.setView(context, 30, -10, 0.5)
            const editor = editorOn(context)
            const picture = find(editor, "componentPicture")
            const body = find(find(editor, "component_0"), "testBody")
            tryVerify(() => body.parent.layer.enabled, 3000, "bodies drawn as pictures")
            tryVerify(() => !picture.layer.enabled, 3000, "one by one at rest")

            let together = false
            let middle
            drag(editor, 500, 400, 120, 60, 6, function () {
                together = picture.layer.enabled
                waitForRendering(editor)
                middle = grabImage(editor).pixel(237, 105)
            })
            verify(together, "together while dragging")
            verify(Qt.colorEqual(middle, "#607d8b"), "body's middle while dragging: " + middle)
            tryVerify(() => !picture.layer.enabled, 3000, "one by one again once it rests")
        }

        function test_canvasColourAndLayerOrder() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "a", 0, 0, 50, 50)
            CanvasTest.addComponent(context, "b", 20, 20, 50, 50)
            CanvasTest.highlight(context, "a")
            const editor = editorOn(context)

            verify(Qt.colorEqual(find(editor, "canvasBackground").color, "#303030"))
            const stack = find(editor, "layerStack")
            const order = []
            for (let i = 0; i < stack.children.length; ++i) {
                const child = stack.children[i]
                if (child.objectName === "componentLayer") {
                    const placed = find(child, "componentPlacement").children
                    for (let j = 0; j < placed.length; ++j) {
                        if (placed[j].objectName.startsWith("component_"))
                            order.push(placed[j].objectName)
                    }
                } else if (child.item && child.item.objectName === "testHighlight") {
                    order.push("highlight")
                }
            }
            // Components in the order they were added, the highlight over all of them.
            compare(order, ["component_a", "component_b", "highlight"])
        }

        function test_wheelZoomsAboutThePointer() {
            const context = CanvasTest.createContext()
            CanvasTest.setView(context, -30, 40, 1)
            const editor = editorOn(context)
            const state = context.canvasState
            const under = state.fromCanvasCoordinates(Qt.point(300, 200))

            mouseWheel(editor, 300, 200, 0, 120)
            compare(state.drawnScale, 1.25)
            comparePoint(state.fromCanvasCoordinates(Qt.point(300, 200)), under.x, under.y, "under the pointer")

            mouseWheel(editor, 300, 200, 0, -120)
            mouseWheel(editor, 300, 200, 0, -120)
            fuzzyCompare(state.drawnScale, 0.8, 1e-12)
            comparePoint(state.fromCanvasCoordinates(Qt.point(300, 200)), under.x, under.y, "still under it")
        }

        function test_wheelOverAComponentZoomsTheCanvas() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 100, 200, 200)
            const editor = editorOn(context)
            mouseWheel(find(editor, "component_0"), 50, 50, 0, 120)
            compare(context.canvasState.drawnScale, 1.25)
        }

        // A gesture on a component may move the canvas state from its input events (the editor pans so
        // outside edit mode): while it runs, the frame that takes such a change asks for the next one at
        // once, as the background's pan does; once it has ended, a change brings its one frame only.
        function test_componentGestureAsksForTheNextFrame() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, 150, 120)
            const editor = editorOn(context)
            const view = find(editor, "component_0")
            const frames = spyOn(editor.Window.window, "frameSwapped")
            function framesAfterAViewChange(x) {
                wait(100)
                frames.clear()
                CanvasTest.setView(context, x, 0, 1)
                wait(300)
                return frames.count
            }

            mousePress(view, 20, 20)
            mouseMove(view, 60, 40, -1, Qt.LeftButton)
            mouseMove(view, 80, 50, -1, Qt.LeftButton)
            waitForRendering(editor)
            compare(framesAfterAViewChange(10), 2, "while the gesture runs")
            compare(framesAfterAViewChange(20), 2, "at each change")
            mouseRelease(view, 80, 50)
            compare(framesAfterAViewChange(30), 1, "after it")
        }

        function test_backgroundDragMovesTheTransformOnly() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 100, 50, 150, 120)
            const editor = editorOn(context)
            const view = find(editor, "component_0")
            const stack = find(editor, "layerStack")
            const announced = spyOn(context.canvasState, "changed")

            drag(editor, 500, 400, 120, 60, 6, function () {
                comparePoint(view.mapToItem(stack, 0, 0), 100, 50, "component in the stack while dragging")
                comparePoint(stack.mapToItem(editor, 0, 0), 120, 60, "stack origin while dragging")
                compare(CanvasTest.calls(context), ["initializeDiagramEditor"])
                compare(announced.count, 0)
            })

            comparePoint(stack.mapToItem(editor, 0, 0), 0, 0, "stack origin after the drag")
            comparePoint(stack.mapToItem(editor, 100, 100), 100, 100, "stack unscaled after the drag")
            comparePoint(view.mapToItem(stack, 0, 0), 220, 110, "component in the stack after the drag")
            compare(announced.count, 1)
            comparePoint(context.canvasState.drawnPosition, 120, 60, "canvas position")
        }

        function test_pinchZoomsAboutTheFingers() {
            const context = CanvasTest.createContext()
            CanvasTest.setView(context, 40, -20, 1)
            const editor = editorOn(context)
            const stack = find(editor, "layerStack")
            const state = context.canvasState
            const centre = Qt.point(400, 300)
            const under = state.fromCanvasCoordinates(centre)

            const touches = touchEvent(editor)
            touches.press(0, editor, 350, 300).press(1, editor, 450, 300).commit()
            for (let step = 1; step <= 5; ++step) {
                touches.move(0, editor, 350 - 10 * step, 300).move(1, editor, 450 + 10 * step, 300).commit()
                waitForRendering(editor)
            }
            // Spread from 100 to 200 pixels apart: twice the scale, drawn under the stack's transform.
            const shown = stack.mapToItem(editor, under.x * state.drawnScale + state.drawnPosition.x,
                                          under.y * state.drawnScale + state.drawnPosition.y)
            comparePoint(shown, centre.x, centre.y, "canvas point under the fingers while pinching")
            touches.release(0, editor, 300, 300).release(1, editor, 500, 300).commit()
            waitForRendering(editor)

            fuzzyCompare(state.drawnScale, 2, 1e-9)
            comparePoint(state.fromCanvasCoordinates(centre), under.x, under.y, "under the fingers after")
            comparePoint(stack.mapToItem(editor, 100, 100), 100, 100, "stack identity after")
        }

        // Also where an item of the body takes presses itself (the test body's press area).
        function test_tapOnAComponentIsTheComponentsAlone() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "7", 100, 100, 150, 120)
            const editor = editorOn(context)
            CanvasTest.clearCalls(context)

            mouseClick(find(editor, "component_7"))
            compare(CanvasTest.calls(context), ["componentTap 7"])

            CanvasTest.clearCalls(context)
            mouseClick(editor, 600, 500)
            compare(CanvasTest.calls(context), ["canvasTap"])
        }

        function test_longPressOnTheBackground() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "7", 100, 100, 150, 120)
            const editor = editorOn(context)
            find(editor, "canvasGestures").longPressInterval = 50
            find(editor, "component_7").longPressInterval = 50
            CanvasTest.clearCalls(context)

            mousePress(editor, 600, 500)
            wait(150)
            mouseRelease(editor, 600, 500)
            compare(CanvasTest.calls(context), ["canvasLongPress"])

            // Held, then dragged, on a component: nothing of it reaches the canvas.
            CanvasTest.clearCalls(context)
            mousePress(editor, 150, 150)
            wait(150)
            mouseMove(editor, 250, 250, -1, Qt.LeftButton)
            mouseRelease(editor, 250, 250)
            waitForRendering(editor)
            compare(CanvasTest.calls(context), [])
            compare(context.canvasState.drawnPosition, Qt.point(0, 0))
        }

        function test_recreatedEditorDoesNotInitializeAgain() {
            const context = CanvasTest.createContext()
            const first = editorOn(context)
            first.destroy()
            wait(0)
            const second = editorOn(context)
            compare(CanvasTest.calls(context), ["initializeDiagramEditor"])
            verify(Qt.colorEqual(find(second, "canvasBackground").color, "#303030"))
        }

        function test_removedComponentLeavesTheCanvas() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 10, 10, 50, 50)
            CanvasTest.addComponent(context, "1", 100, 10, 50, 50)
            const editor = editorOn(context)
            CanvasTest.removeComponent(context, "0")
            tryVerify(function () { return findChild(editor, "component_0") === null })
            compare(find(editor, "component_1").x, 100)
        }

        // A canvas with a highlighted component, as a picture; saved when a path is given.
        function test_highlightScreenshot() {
            const context = CanvasTest.createContext()
            CanvasTest.addComponent(context, "0", 60, 80, 150, 100)
            CanvasTest.addComponent(context, "1", 300, 200, 150, 100)
            CanvasTest.addComponent(context, "2", 520, 90, 80, 80)
            CanvasTest.setView(context, 20, 10, 1.2)
            CanvasTest.highlight(context, "1")
            const editor = editorOn(context)
            const highlight = find(editor, "testHighlight")
            // (298, 198) on the canvas, 154 x 104 canvas pixels.
            comparePoint(Qt.point(highlight.x, highlight.y), 377.6, 247.6, "highlight corner")
            fuzzyCompare(highlight.width, 184.8, 1e-9)

            const image = grabImage(editor)
            // A dash on the top edge, the gap after it, and the canvas colour.
            verify(Qt.colorEqual(image.pixel(381, 247), "red"), "dash: " + image.pixel(381, 247))
            verify(!Qt.colorEqual(image.pixel(390, 247), "red"), "gap: " + image.pixel(390, 247))
            verify(Qt.colorEqual(image.pixel(5, 5), "#303030"))
            if (CanvasTest.screenshotPath !== "") {
                let saved = false
                editor.grabToImage(function (result) { saved = result.saveToFile(CanvasTest.screenshotPath) })
                tryVerify(function () { return saved })
            }
        }
    }
}
