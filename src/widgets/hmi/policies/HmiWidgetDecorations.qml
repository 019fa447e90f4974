import QtQuick
import Brenvox

// The decorations of the selected widget, in screen pixels of the layer stack: the option rows above and
// below it and the red dashed highlight. Which buttons show and where is the policy's.
Item {
    id: decorations
    objectName: "widgetDecorations"

    property HmiPolicyActions actions
    property string componentId
    property var topOptions: ({})
    property var bottomOptions: ({})
    property rect highlightRect

    // Material purple.
    readonly property color purple: "#9C27B0"

    // Translucent fills: alpha 200 of 255. Takes a color, not a colour text: a text has no channels.
    function translucent(base) { return Qt.rgba(base.r, base.g, base.b, 200 / 255) }

    ComponentHighlightPainter {
        objectName: "widgetHighlight"
        x: decorations.highlightRect.x
        y: decorations.highlightRect.y
        width: decorations.highlightRect.width
        height: decorations.highlightRect.height
        color: "red"
        strokeWidth: 2
        dashLength: 10
        gapLength: 5
    }

    Row {
        objectName: "topOptions"
        x: decorations.topOptions.x
        y: decorations.topOptions.y

        HmiWidgetOptionIcon {
            visible: decorations.topOptions.remove === true
            tooltip: "Remove"
            icon: Glyphs.material("delete_forever")
            fillColor: decorations.translucent(Theme.orange)
            onPressed: decorations.actions.remove(decorations.componentId)
        }
        Item { visible: decorations.topOptions.remove === true; width: 10; height: 1 }
        HmiWidgetOptionIcon {
            tooltip: "Trend graphs"
            icon: Glyphs.material("auto_graph")
            fillColor: decorations.translucent(Theme.blue)
            onPressed: decorations.actions.showTrend(decorations.componentId)
        }
        Item { visible: decorations.topOptions.setpoints === true; width: 8; height: 1 }
        HmiWidgetOptionIcon {
            visible: decorations.topOptions.setpoints === true
            tooltip: "Change setpoints"
            icon: Glyphs.fontAwesome(0xe32a)
            iconFamily: Glyphs.fontAwesomeFamily
            iconWeight: Glyphs.fontAwesomeWeight(0xe32a)
            fillColor: decorations.translucent(decorations.purple)
            onPressed: decorations.actions.changeSetpoints(decorations.componentId)
        }
    }

    Row {
        objectName: "bottomOptions"
        x: decorations.bottomOptions.x
        y: decorations.bottomOptions.y

        HmiWidgetOptionIcon {
            visible: decorations.bottomOptions.properties === true
            tooltip: "Properties"
            icon: Glyphs.material("settings")
            fillColor: decorations.translucent(Theme.orange)
            onPressed: decorations.actions.openProperties(decorations.componentId)
        }
        Item { visible: decorations.bottomOptions.properties === true; width: 10; height: 1 }
    }
}
