import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest

// The window's message bars and toasts in a real scene, as App.qml places their host.
// The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 600

    readonly property Item overlay: Overlay.overlay

    TestCase {
        id: testCase
        name: "ToastHost"
        when: windowShown

        Component {
            id: toastHostComponent
            ToastHost {}
        }
        Component {
            id: dialogHostComponent
            DialogHostView { anchors.fill: parent }
        }
        Component {
            id: metricsComponent
            TextMetrics {}
        }

        function init() { ViewTest.clearToasts() }
        function cleanup() { ViewTest.clearToasts() }

        // The toast host's bar and toasts stand in popups: searched through what they show.
        function search(parentItem, name) {
            const item = findChild(parentItem, name)
            if (item === null && parentItem.barArea !== undefined)
                return findChild(parentItem.barArea, name) ?? findChild(parentItem.toastArea, name)
            return item
        }
        function find(parentItem, name) {
            const item = search(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function test_placement() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showSuccessToast("Saved")
            const toast = find(toasts, "toast")
            compare(find(toast, "toastTitle").text, "Saved")
            tryVerify(() => find(toasts, "toastPopup").opened)
            const topRight = toast.mapToItem(root, toast.width, 0)
            verify(root.width - topRight.x <= 32, "at the right: " + topRight.x)
            verify(topRight.y <= 32, "at the top: " + topRight.y)
            mouseClick(find(toast, "toastClose"))
            tryVerify(() => search(toasts, "toast") === null)

            ToastService.showSuccessBar("Stored")
            const bar = find(toasts, "messageBar")
            tryVerify(() => find(toasts, "messageBarPopup").opened)
            compare(bar.mapToItem(root, 0, bar.height).y, root.height)
            compare(bar.width, root.width)
        }

        // A toast that goes takes its own row only: the others stay the items they were.
        function test_toastsChangeInPlace() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showSuccessToast("First")
            ToastService.showFailureToast("Second")
            const column = find(toasts, "toasts")
            const shown = () => Array.from(column.children).filter(item => item.objectName === "toast")
            const items = shown()
            compare(items.length, 2)
            const second = items[1]
            compare(find(second, "toastTitle").text, "Second")
            waitForItemPolished(column)
            verify(second.y > items[0].y, "one under the other")
            mouseClick(find(items[0], "toastClose"))
            tryVerify(() => shown().length === 1)
            verify(shown()[0] === second, "the same item")
            compare(find(second, "toastTitle").text, "Second")
        }

        // Messages come from the service and from users: markup in them is text, drawn as typed.
        function test_markupIsShownAsTyped_data() {
            return [
                { tag: "message bar", text: "<b>x</b>", bar: true },
                { tag: "message bar with an image", text: '<img src="http://127.0.0.1:9/logo.png"> y', bar: true },
                { tag: "toast", text: "<i>Saved</i> &amp; kept", bar: false },
            ]
        }
        function test_markupIsShownAsTyped(data) {
            const toasts = createTemporaryObject(toastHostComponent, root)
            if (data.bar)
                ToastService.showFailureBar(data.text)
            else
                ToastService.showFailureToast(data.text)
            const label = find(toasts, data.bar ? "messageBarText" : "toastTitle")
            compare(label.lineCount, 1)
            const metrics = createTemporaryObject(metricsComponent, testCase, { font: label.font, text: data.text })
            // As rich text the tags would take no room ("x" alone is a tenth of this).
            fuzzyCompare(label.contentWidth, metrics.advanceWidth, 1)
        }

        // A bar shown while a modal dialog is open is drawn over the dialog and its dimming.
        function test_barsShowAboveModalDialogs() {
            const dialogs = createTemporaryObject(dialogHostComponent, root)
            const toasts = createTemporaryObject(toastHostComponent, root)
            // Long enough to reach down under the bar.
            ViewTest.showRolePermissionDeniedDialog("Operator ".repeat(300))
            const dialog = find(dialogs, "rolePermissionDeniedDialog")
            tryVerify(() => dialog.opened)
            verify(dialog.modal)
            ToastService.showFailureBar("Saved")
            const bar = find(toasts, "messageBar")

            const barPopup = find(toasts, "messageBarPopup")
            tryVerify(() => barPopup.opened)
            verify(barPopup.parent === root.overlay, "in the window's overlay")
            verify(dialog.parent === root.overlay, "the dialog too")
            verify(barPopup.z > dialog.z)
            // A spot of the bar over the dialog's white footer, clear of the bar's text: the bar's colour.
            const spot = Qt.point(dialog.x + 8, bar.mapToItem(root, 0, 6).y)
            verify(spot.y < dialog.y + dialog.height, "the dialog reaches under the bar")
            waitForRendering(root)
            const image = grabImage(root)
            verify(Qt.colorEqual(image.pixel(spot.x, spot.y), bar.color),
                   "at the bar: " + image.pixel(spot.x, spot.y))
            // Elsewhere the dialog dims the window.
            verify(!Qt.colorEqual(image.pixel(4, 4), "#FFFFFF"), "dimmed")
        }

        // The host's popups take only what falls on them: the wheel still scrolls the modal dialog below,
        // with a bar and a toast shown.
        function test_theWheelStillScrollsADialogBelow() {
            const dialogs = createTemporaryObject(dialogHostComponent, root)
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showFailureBar("Failed")
            ToastService.showFailureToast("Failed")
            ViewTest.showRolePermissionDeniedDialog("Operator ".repeat(300))
            const dialog = find(dialogs, "rolePermissionDeniedDialog")
            tryVerify(() => dialog.opened)
            const body = dialog.contentItem
            verify(body.contentHeight > body.height, "the text overflows the dialog")
            mouseMove(body, body.width / 2, body.height / 2)
            mouseWheel(body, body.width / 2, body.height / 2, 0, -240)
            tryVerify(() => body.contentY > 0, 2000, "the wheel scrolled nothing")
        }

        function compareColour(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
        }

        // A bar shown while another is up is the one drawn at once, in its own item.
        function test_aNewBarShowsAtOnce() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showFailureBar("Could not launch phone dialer")
            const first = find(toasts, "messageBar")
            compare(find(first, "messageBarText").text, "Could not launch phone dialer")
            ToastService.showFailureBar("Could not launch email")
            const second = find(toasts, "messageBar")
            verify(second !== first, "a new bar")
            compare(find(second, "messageBarText").text, "Could not launch email")
            const bars = Array.from(second.parent.children).filter(item => item.objectName === "messageBar")
            compare(bars.length, 1)
        }

        // Drawn as the pages' bars are: failures red, successes green.
        function test_barColours_data() {
            return [
                { tag: "failure", failure: true, drawn: "#F44336" },
                { tag: "success", failure: false, drawn: "#4CAF50" },
            ]
        }
        function test_barColours(data) {
            const toasts = createTemporaryObject(toastHostComponent, root)
            if (data.failure)
                ToastService.showFailureBar("Saved")
            else
                ToastService.showSuccessBar("Saved")
            const bar = find(toasts, "messageBar")
            compareColour(bar.color, data.drawn, "bar")
            waitForRendering(root)
            const image = grabImage(root)
            const spot = bar.mapToItem(root, 4, 4)
            compareColour(image.pixel(spot.x, spot.y), data.drawn, "drawn bar")
        }

        // The red pixels of the window's picture inside the item.
        function redPixels(image, item) {
            const origin = item.mapToItem(root, 0, 0)
            const corner = Qt.point(Math.round(origin.x), Math.round(origin.y))
            let count = 0
            for (let y = corner.y; y < corner.y + item.height; ++y) {
                for (let x = corner.x; x < corner.x + item.width; ++x) {
                    const pixel = image.pixel(x, y)
                    if (pixel.r > 0.8 && pixel.g < 0.4 && pixel.b < 0.4)
                        ++count
                }
            }
            return count
        }

        // A failure toast carries a red left edge and the error glyph; a success toast has no red at all.
        // Every text, the close button's too, is in the application's font.
        function test_failureToastIsMarked() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showSuccessToast("Graph configuration successfully saved.")
            ToastService.showFailureToast("Failed to save graph.")
            const column = find(toasts, "toasts")
            tryVerify(() => Array.from(column.children).filter(item => item.objectName === "toast").length === 2)
            const shown = Array.from(column.children).filter(item => item.objectName === "toast")
            const success = shown[0]
            const failure = shown[1]
            waitForItemPolished(column)
            waitForRendering(root)

            const image = grabImage(root)
            compare(redPixels(image, success), 0)
            // The edge alone is 4 pixels wide over the whole height.
            verify(redPixels(image, failure) > 4 * failure.height, "red: " + redPixels(image, failure))
            const failureEdge = failure.mapToItem(root, 2, failure.height / 2)
            const successEdge = success.mapToItem(root, 2, success.height / 2)
            compareColour(image.pixel(failureEdge.x, failureEdge.y), "#F44336", "failure edge")
            compareColour(image.pixel(successEdge.x, successEdge.y), "#FFFFFF", "success edge")
            const glyph = find(failure, "toastFailureGlyph")
            verify(glyph.visible)
            compare(glyph.text, Glyphs.fontAwesome(0xf06a, true))
            verify(!find(success, "toastFailureGlyph").visible)
            verify(find(failure, "toastTitle").x > glyph.x + glyph.width, "the title after the glyph")

            for (const toast of shown) {
                const title = find(toast, "toastTitle")
                compare(title.fontInfo.family, "Montserrat")
                const close = find(toast, "toastCloseText")
                compare(close.text, "Close")
                compare(close.font.capitalization, Font.AllUppercase)
                compare(close.fontInfo.family, "Montserrat")
            }
        }
    }
}
