import QtQuick
import QtQuick.Controls
import Brenvox

// The notification message of an alert editor: a heading over an outlined text area that grows with
// its lines from minimumLines up to maximumLines (0: no limit) and scrolls beyond.
Column {
    id: field

    property alias heading: title.text
    property alias text: area.text
    property int minimumLines: 1
    property int maximumLines: 0
    readonly property alias area: area

    spacing: 4

    FontMetrics {
        id: metrics
        font: area.font
    }

    AlertEditorHeading {
        id: title
        objectName: "messageHeading"
    }
    ScrollView {
        id: scroller
        objectName: "messageScroller"
        readonly property real lineHeight: metrics.lineSpacing
        readonly property real paddings: area.topPadding + area.bottomPadding
        width: field.width
        height: {
            const lines = Math.max(field.minimumLines * lineHeight, area.contentHeight)
            const capped = field.maximumLines > 0 ? Math.min(lines, field.maximumLines * lineHeight) : lines
            return Math.ceil(capped + paddings)
        }
        clip: true

        TextArea {
            id: area
            objectName: "messageArea"
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.pixelSize: 16
            color: Theme.black87
            selectByMouse: true
            topPadding: 12
            bottomPadding: 12
            leftPadding: 16
            rightPadding: 16
            inputMethodHints: Qt.ImhMultiLine
            // Tab moves on through the dialog, as in the other fields, instead of typing a tab.
            Keys.onTabPressed: event => area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: event => area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            background: Rectangle {
                color: "transparent"
                radius: 4
                border.width: area.activeFocus ? 2 : 1
                border.color: area.activeFocus ? Theme.blue : Theme.grey600
            }
        }
    }
}
