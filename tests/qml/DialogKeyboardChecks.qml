import QtQuick
import QtQuick.Controls
import QtTest

// The wheel and keyboard checks that every dialog's tests share. Give it the TestCase that runs them:
//     DialogKeyboardChecks { id: checks; testCase: myTestCase }
QtObject {
    property TestCase testCase

    function focused(dialog) {
        return dialog.contentItem.Window.activeFocusItem
    }

    function inside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // A name for a failure message: the item's own, else its nearest named ancestor's.
    function describe(item) {
        for (let p = item; p; p = p.parent) {
            if (p.objectName !== "" && p.objectName !== "fieldInput")
                return p.objectName
        }
        return String(item)
    }

    // The items that Tab reaches from the focus on opening, in order, once around.
    function tabChain(dialog) {
        const start = focused(dialog)
        testCase.verify(start !== null && inside(start, dialog.contentItem.parent), "nothing in the dialog has the focus")
        const chain = [start]
        for (let i = 0; i < 80; ++i) {
            testCase.keyClick(Qt.Key_Tab)
            const item = focused(dialog)
            testCase.verify(item !== null && inside(item, dialog.contentItem.parent), "Tab left the dialog")
            if (item === start)
                return chain
            chain.push(item)
        }
        testCase.fail("Tab never came back to " + describe(start))
    }

    // Where an item stands: band 0 the header, 1 the scrolling body (content coordinates, whatever the
    // scroll position), 2 the action row; then its centre.
    function place(dialog, item) {
        let band = 1
        let frame = dialog.contentItem.column !== undefined ? dialog.contentItem.column : dialog.contentItem
        if (dialog.footer && inside(item, dialog.footer)) {
            band = 2
            frame = dialog.footer
        } else if (dialog.header && inside(item, dialog.header)) {
            band = 0
            frame = dialog.header
        }
        const centre = item.mapToItem(frame, item.width / 2, item.height / 2)
        return { band: band, x: centre.x, y: centre.y, h: item.height }
    }

    // Tab goes top to bottom, and left to right within a row, then to the action row.
    function verifyVisualOrder(dialog, chain) {
        for (let i = 1; i < chain.length; ++i) {
            const a = place(dialog, chain[i - 1])
            const b = place(dialog, chain[i])
            const sameRow = a.band === b.band && Math.abs(a.y - b.y) < Math.min(a.h, b.h) / 2
            const after = a.band < b.band || (a.band === b.band && (sameRow ? b.x > a.x : b.y > a.y))
            testCase.verify(after, "Tab goes from " + describe(chain[i - 1]) + " back to " + describe(chain[i]))
        }
    }

    // The item's field (with its floated label and message) stands inside the body's viewport.
    function verifyInView(body, item) {
        let unit = item
        for (let p = item; p && p !== body; p = p.parent) {
            if (p.errorText !== undefined && p.hasError !== undefined) {
                unit = p
                break
            }
        }
        const top = unit.mapToItem(body, 0, 0).y
        const bottom = unit.mapToItem(body, 0, unit.height).y
        testCase.verify(top >= -1 && bottom <= body.height + 1,
                        describe(item) + " stands at " + top + ".." + bottom + ", out of the body's 0.." + body.height)
    }

    // An overflowing body shows its scroll bar, and the wheel moves it.
    function verifyWheelScrolls(dialog) {
        const body = dialog.contentItem
        testCase.verify(body.overflowing, "the body does not overflow: " + body.contentHeight + " in " + body.height)
        const bar = testCase.findChild(body, "dialogScrollBar")
        testCase.verify(bar !== null && bar.visible && bar.policy === ScrollBar.AlwaysOn, "no scroll bar")
        body.contentY = 0
        testCase.mouseWheel(body, body.width / 2, body.height / 2, 0, -240)
        testCase.tryVerify(() => body.contentY > 0, 2000, "the wheel did not scroll")
        const scrolled = body.contentY
        testCase.mouseWheel(body, body.width / 2, body.height / 2, 0, 240)
        testCase.tryVerify(() => body.contentY < scrolled, 2000, "the wheel did not scroll back")
    }

    // Tab onto the last item of the body brings it into view (a body of one item has nothing to show).
    function verifyTabRevealsTheLast(dialog, chain) {
        const body = dialog.contentItem
        const inBody = chain.filter(item => place(dialog, item).band === 1)
        const last = inBody[inBody.length - 1]
        // From the top, so that Tab itself has to bring the last one into view.
        if (inBody.length < 2)
            return
        chain[0].forceActiveFocus(Qt.TabFocusReason)
        body.contentY = 0
        for (let i = 0; i < 80 && focused(dialog) !== last; ++i)
            testCase.keyClick(Qt.Key_Tab)
        testCase.compare(focused(dialog), last)
        testCase.waitForItemPolished(body)
        verifyInView(body, last)
    }

    // The action row's buttons stand left to right in the order named.
    function verifyActionOrder(dialog, names) {
        let x = -1
        for (const name of names) {
            const button = testCase.findChild(dialog.footer, name)
            testCase.verify(button !== null && button.visible, "no button " + name)
            const left = button.mapToItem(dialog.footer, 0, 0).x
            testCase.verify(left > x, name + " stands left of the button before it")
            x = left
        }
    }
}
