import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest

// The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 1000
    height: 900

    TestCase {
        id: testCase
        name: "BvxViews"
        when: windowShown

        Component {
            id: loadingScaffold
            BvxLoadingScaffold { width: 1000; height: 900; title: "Home" }
        }
        Component {
            id: stepLoading
            BvxStepLoadingWidget { width: 1000; height: 900 }
        }
        Component {
            id: errorScaffold
            BvxErrorScaffold { width: 1000; height: 900; title: "Devices" }
        }
        Component {
            id: retrySpy
            SignalSpy { signalName: "retry" }
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function compareColour(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
        }

        // Step i against running step c: done for i < c, running for i = c, waiting for i > c.
        function test_stepRows_data() {
            return [
                { tag: "first running", current: 0, states: ["running", "waiting", "waiting"] },
                { tag: "middle running", current: 1, states: ["done", "running", "waiting"] },
                { tag: "all done", current: 3, states: ["done", "done", "done"] },
                { tag: "negative: all waiting", current: -1, states: ["waiting", "waiting", "waiting"] },
            ]
        }
        function test_stepRows(data) {
            const names = ["Loading account", "Loading roles", "Loading HMIs"]
            const widget = createTemporaryObject(stepLoading, root, { steps: names, currentStep: data.current })
            const logo = find(widget, "stepLogo")
            compare(logo.height, 200)
            verify(logo.status === Image.Ready)

            let previousBottom = logo.mapToItem(widget, 0, logo.height).y
            for (let i = 0; i < names.length; ++i) {
                const row = find(widget, "stepRow" + i)
                // Rows follow the logo in list order.
                const top = row.mapToItem(widget, 0, 0).y
                verify(top >= previousBottom, "row " + i + " is below the one before it")
                previousBottom = top + row.height

                const done = find(row, "stepDone")
                const running = find(row, "stepRunning")
                const waiting = find(row, "stepWaiting")
                const name = find(row, "stepName")
                const status = find(row, "stepStatus")
                const state = data.states[i]
                compare(done.visible, state === "done", "row " + i + " done marker")
                compare(running.visible, state === "running", "row " + i + " spinner")
                compare(waiting.visible, state === "waiting", "row " + i + " waiting marker")
                compare(name.text, names[i])
                compare(name.font.family, "Montserrat")
                compare(name.font.pixelSize, 16)
                compare(name.font.bold, state === "running")

                if (state === "done") {
                    compare(done.width, 32)
                    compare(done.height, 32)
                    compareColour(done.color, "#4CAF50", "done circle")
                    const check = done.children[0]
                    compare(check.text, String.fromCodePoint(0xf00c))
                    compare(check.font.family, "Font Awesome 6 Free")
                    compare(check.font.weight, 900)
                    compare(check.font.pixelSize, 16)
                    compareColour(check.color, "#FFFFFF", "check mark")
                    compareColour(name.color, "#388E3C", "done name")
                    verify(status.visible)
                    compare(status.text, "Done")
                    compare(status.font.pixelSize, 12)
                    compare(status.font.family, "Montserrat")
                    compareColour(status.color, "#43A047", "done status")
                } else if (state === "running") {
                    compare(running.width, 24)
                    compare(running.height, 24)
                    compare(running.strokeWidth, 3)
                    verify(running.running)
                    compareColour(running.color, "#2196F3", "spinner")
                    compareColour(name.color, "#1976D2", "running name")
                    verify(status.visible)
                    compare(status.text, "Loading...")
                    compare(status.font.pixelSize, 12)
                    compareColour(status.color, "#1E88E5", "running status")
                } else {
                    compare(waiting.width, 32)
                    compareColour(waiting.color, "#E0E0E0", "waiting circle")
                    const number = find(row, "stepNumber")
                    compare(number.text, String(i + 1))
                    compare(number.font.pixelSize, 14)
                    compare(number.font.bold, true)
                    compare(number.font.family, "Montserrat")
                    compareColour(number.color, "#757575", "step number")
                    compareColour(name.color, "#9E9E9E", "waiting name")
                    verify(!status.visible, "a waiting step has no status text")
                }
            }
        }

        // Rows that outgrow the page scroll instead of being cut off.
        function test_stepsScroll() {
            const names = []
            for (let i = 0; i < 30; ++i)
                names.push("Step " + (i + 1))
            const widget = createTemporaryObject(stepLoading, root, { steps: names, currentStep: 2, height: 400 })
            const scroller = find(widget, "stepScroller")
            verify(scroller.contentHeight > scroller.height)
            scroller.contentY = scroller.contentHeight - scroller.height
            const last = find(widget, "stepRow29")
            const bottom = last.mapToItem(scroller, 0, last.height).y
            verify(bottom <= scroller.height, "the last row can be scrolled into view")
        }

        function test_loadingScaffoldBody_data() {
            return [
                { tag: "steps and current step", properties: { steps: ["A", "B"], currentStep: 1 }, stepped: true },
                { tag: "steps without current step", properties: { steps: ["A", "B"] }, stepped: false },
                { tag: "current step without steps", properties: { currentStep: 0 }, stepped: false },
                { tag: "neither", properties: {}, stepped: false },
            ]
        }
        function test_loadingScaffoldBody(data) {
            const scaffold = createTemporaryObject(loadingScaffold, root, data.properties)
            compare(scaffold.background.color, Theme.white)
            const bar = find(scaffold, "loadingAppBar")
            compare(bar.height, 40)
            compare(find(bar, "appBarTitle").text, "Home")

            compare(findChild(scaffold, "stepLoadingWidget") !== null, data.stepped)
            compare(findChild(scaffold, "loadingWidget") !== null, !data.stepped)
            if (data.stepped) {
                verify(find(scaffold, "stepRow1").visible)
                return
            }
            const logo = find(scaffold, "loadingLogo")
            compare(logo.height, 400)
            verify(logo.status === Image.Ready)
            const progress = find(scaffold, "loadingProgress")
            verify(progress.running)
            compareColour(progress.Material.accent, Theme.blue, "spinner")
            // Centred: the logo's middle on the body's middle, the spinner right below it.
            const body = scaffold.contentItem
            fuzzyCompare(logo.mapToItem(body, logo.width / 2, 0).x, body.width / 2, 1)
            const top = logo.mapToItem(body, 0, 0).y
            const bottom = progress.mapToItem(body, 0, progress.height).y
            fuzzyCompare(top, body.height - bottom, 1)
            compare(progress.mapToItem(body, 0, 0).y, top + logo.height)
        }

        // The view draws what the error's presentation decides for its kind.
        function test_errorKinds_data() {
            return [
                { tag: "network", kind: "NetworkError", glyph: 0xf1eb, colour: "#FF9800", support: false },
                { tag: "auth", kind: "AuthError", glyph: 0xf023, colour: "#9C27B0", support: false },
                { tag: "server", kind: "ServerError", glyph: 0xf233, colour: "#F44336", support: true },
                { tag: "validation", kind: "ValidationError", glyph: 0xf06a, colour: "#F44336", support: false },
                { tag: "unknown", kind: "UnknownError", glyph: 0xf071, colour: "#F44336", support: false },
            ]
        }
        function test_errorKinds(data) {
            const message = "Something went wrong. Please try again."
            const scaffold = createTemporaryObject(errorScaffold, root,
                                                   { error: ViewTest.error(data.kind, message) })
            compare(scaffold.background.color, Theme.white)
            compare(find(scaffold, "errorAppBar").height, 40)
            compare(find(scaffold, "appBarTitle").text, "Devices")

            const glyph = find(scaffold, "errorGlyph")
            compare(glyph.text, String.fromCodePoint(data.glyph))
            compare(glyph.font.family, "Font Awesome 6 Free")
            compare(glyph.font.weight, 900)
            compare(glyph.font.pixelSize, 64)
            compareColour(glyph.color, data.colour, "glyph")

            const text = find(scaffold, "errorMessage")
            compare(text.text, message)
            compare(text.font.family, "Montserrat")
            compare(text.font.pixelSize, 16)
            compare(text.horizontalAlignment, Text.AlignHCenter)
            compareColour(text.color, "#DE000000", "message")

            const retry = find(scaffold, "tryAgainButton")
            verify(retry.visible)
            compare(retry.text, "Try Again")
            compare(find(retry, "tryAgainIcon").text, "refresh")
            compare(find(scaffold, "contactSupportButton").visible, data.support)
        }

        function test_tryAgainCallsRetry() {
            const scaffold = createTemporaryObject(errorScaffold, root,
                                                   { error: ViewTest.error("NetworkError", "Offline.") })
            const spy = createTemporaryObject(retrySpy, testCase, { target: scaffold })
            const retry = find(scaffold, "tryAgainButton")
            compareColour(retry.Material.background, "#F44336", "button")
            mouseClick(retry)
            compare(spy.count, 1)
        }

        function test_contactSupportOpensSupportDialog() {
            const scaffold = createTemporaryObject(errorScaffold, root,
                                                   { error: ViewTest.error("ServerError", "Server down.") })
            const support = find(scaffold, "contactSupportButton")
            compare(support.text, "Contact Support")
            verify(support.contentItem.font.underline)
            compareColour(support.contentItem.color, Theme.blue, "support link")

            const dialog = find(scaffold, "supportDialog")
            verify(!dialog.visible)
            mouseClick(support)
            tryVerify(() => dialog.opened)
            verify(dialog.modal)
            compare(find(dialog, "supportTitle").text, "Support")
            verify(find(dialog, "supportTitle").font.bold)
            compare(find(dialog, "supportIntro").text, "Need help? Contact us:")
            compare(find(dialog, "supportPhone").text, ViewTest.supportPhone)
            compare(find(dialog, "supportEmail").text, ViewTest.supportEmail)
            for (const name of ["supportPhoneIcon", "supportEmailIcon"]) {
                const icon = find(dialog, name)
                compare(icon.font.family, "Material Icons")
                compare(icon.font.pixelSize, 18)
                compareColour(icon.color, "#9E9E9E", name)
            }
            compare(find(dialog, "supportPhoneIcon").text, "phone")
            compare(find(dialog, "supportEmailIcon").text, "email")

            // A tap outside closes it.
            mouseClick(root, 5, 5)
            tryVerify(() => !dialog.visible)

            // So does its "Close".
            mouseClick(support)
            tryVerify(() => dialog.opened)
            const close = find(dialog, "supportClose")
            compare(close.text, "Close")
            mouseClick(close)
            tryVerify(() => !dialog.visible)
        }
    }
}
