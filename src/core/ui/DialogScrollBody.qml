import QtQuick
import QtQuick.Controls
import Brenvox

// The scrolling body of a dialog whose content can be taller than its box. The wheel and the touchpad
// scroll it, a scroll bar stands while the content overflows, and a control that takes the focus (by
// Tab, a click or a refused Save) is scrolled into view with its floated label and its message. The
// fields are its children, in one column:
//     contentItem: DialogScrollBody { implicitWidth: 400; BvxOutlinedTextField { ... } ... }
Flickable {
    id: body

    default property alias fields: column.data
    property alias spacing: column.spacing
    // Room above the first field for its floated label.
    property alias topPadding: column.topPadding
    property alias bottomPadding: column.bottomPadding
    property real maximumHeight: Number.POSITIVE_INFINITY
    readonly property bool overflowing: contentHeight > height + 0.5
    readonly property alias column: column

    // Scrolls the nearest field around item (a text field with its label and message) into view, and
    // keeps it there while it grows (its message appears after the next layout) until the user scrolls.
    function reveal(item) {
        const unit = _fieldOf(item)
        _revealed = unit
        const top = unit.mapToItem(column, 0, 0).y - Theme.floatingLabelRoom
        const bottom = unit.mapToItem(column, 0, unit.height).y + 4
        let y = contentY
        if (bottom > y + height)
            y = bottom - height
        if (top < y)
            y = top
        contentY = Math.max(0, Math.min(y, contentHeight - height))
    }

    // After a refused Save: the first field, top to bottom, that shows a message takes the focus and
    // is scrolled into view with it. False when no field refused.
    function revealFirstError() {
        column.forceLayout()
        let first = null
        let firstY = 0
        const visit = item => {
            if (!item.visible)
                return
            if (item.hasError === true) {
                const y = item.mapToItem(column, 0, 0).y
                if (first === null || y < firstY) {
                    first = item
                    firstY = y
                }
                return
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(column)
        if (first === null)
            return false
        first.forceActiveFocus(Qt.OtherFocusReason)
        reveal(first)
        return true
    }

    property Item _revealed: null
    Connections {
        target: body._revealed
        function onHeightChanged() { body.reveal(body._revealed) }
    }
    onMovementStarted: _revealed = null

    function _contains(item) {
        for (let p = item; p; p = p.parent) {
            if (p === column)
                return true
        }
        return false
    }

    function _fieldOf(item) {
        for (let p = item; p && p !== column; p = p.parent) {
            if (p.errorText !== undefined && p.hasError !== undefined)
                return p
        }
        return item
    }

    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: {
        if (focusedItem && _contains(focusedItem))
            reveal(focusedItem)
        else
            _revealed = null
    }

    implicitHeight: Math.min(maximumHeight, column.implicitHeight)
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {
        id: scrollBar
        objectName: "dialogScrollBar"
        policy: body.overflowing ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Column {
        id: column
        objectName: "dialogScrollColumn"
        // The scroll bar takes its own strip, so it never covers a field's border.
        width: body.width - (body.overflowing ? scrollBar.width + 4 : 0)
        topPadding: Theme.floatingLabelRoom
        spacing: 12
    }
}
