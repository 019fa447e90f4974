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

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function test_placement() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showToast("Saved")
            const toast = find(toasts, "toast")
            compare(find(toast, "toastTitle").text, "Saved")
            const topRight = toast.mapToItem(root, toast.width, 0)
            verify(root.width - topRight.x <= 32, "at the right")
            verify(topRight.y <= 32, "at the top")
            mouseClick(find(toast, "toastClose"))
            tryVerify(() => findChild(toasts, "toast") === null)

            ToastService.showMessageBar("Stored")
            const bar = find(toasts, "messageBar")
            compare(bar.mapToItem(root, 0, bar.height).y, root.height)
            compare(bar.width, root.width)
        }

        // A toast that goes takes its own row only: the others stay the items they were.
        function test_toastsChangeInPlace() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            ToastService.showToast("First")
            ToastService.showToast("Second")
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
                ToastService.showMessageBar(data.text)
            else
                ToastService.showToast(data.text)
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
            ToastService.showMessageBar("Saved")
            const bar = find(toasts, "messageBar")

            verify(toasts.parent === root.overlay, "in the window's overlay")
            verify(dialog.parent === root.overlay, "the dialog too")
            verify(toasts.z > dialog.z)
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
    }
}
