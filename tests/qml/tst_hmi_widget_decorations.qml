import QtQuick
import QtTest
import Brenvox

// The option buttons over a selected widget are drawn in their colours at alpha 200.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: decorationsComponent
        HmiWidgetDecorations {
            anchors.fill: parent
            topOptions: ({ x: 40, y: 40, remove: true, setpoints: true })
            bottomOptions: ({ x: 40, y: 200, properties: true })
            highlightRect: Qt.rect(60, 80, 100, 80)
        }
    }

    TestCase {
        name: "HmiWidgetDecorations"
        when: windowShown

        function test_optionFills_data() {
            return [
                { tag: "Remove", base: Theme.orange },
                { tag: "Trend graphs", base: Theme.blue },
                { tag: "Change setpoints", base: "#9C27B0" },
                { tag: "Properties", base: Theme.orange },
            ]
        }
        function test_optionFills(data) {
            const decorations = createTemporaryObject(decorationsComponent, root)
            const option = findChild(decorations, "option_" + data.tag)
            verify(option !== null && option.visible)
            const base = Qt.color(data.base)
            const fill = option.color
            fuzzyCompare(fill.r, base.r, 0.005)
            fuzzyCompare(fill.g, base.g, 0.005)
            fuzzyCompare(fill.b, base.b, 0.005)
            fuzzyCompare(fill.a, 200 / 255, 0.005)
        }
    }
}
