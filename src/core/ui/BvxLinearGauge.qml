import QtQuick
import Brenvox

// A horizontal linear gauge: an axis with a rounded value bar on it and rulers under it, labelled at a
// round step. The bar moves to each new value over one second; it stays on the axis when the value lies
// outside the bounds. Its length is the value's share of the axis, none at the lower bound; without a
// value only the axis and the rulers are drawn.
Item {
    id: gauge

    property real minimum: 0
    property real maximum: 100
    property real value: 0
    // False: there is no reading, and no bar is drawn.
    property bool hasValue: true
    property color barColor: Theme.blue
    property real barThickness: 4
    property string labelFamily: Theme.titleFontFamily
    property int labelSize: 10

    implicitHeight: barThickness + 2 + 10 + 2 + labelSize + 4

    GaugeScale {
        id: axisScale
        minimum: gauge.minimum
        maximum: gauge.maximum
        value: gauge.value
    }

    Rectangle {
        id: axis
        width: parent.width
        height: gauge.barThickness
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.15)
    }
    Rectangle {
        objectName: "valueBar"
        visible: gauge.hasValue
        height: gauge.barThickness
        // A bar shorter than its thickness keeps round ends by shrinking them with it.
        radius: Math.min(height, width) / 2
        color: gauge.barColor
        width: gauge.hasValue ? axisScale.fraction * axis.width : 0
        Behavior on width {
            NumberAnimation { duration: 1000; easing.type: Easing.Bezier; easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1, 1] }
        }
    }

    Repeater {
        model: axisScale.minorTicks
        delegate: Rectangle {
            required property real modelData
            x: modelData * axis.width - width / 2
            y: axis.height + 2
            width: 1
            height: 5
            color: Theme.grey
        }
    }
    Repeater {
        model: axisScale.majorTicks
        delegate: Item {
            required property var modelData
            x: modelData.fraction * axis.width
            y: axis.height + 2
            Rectangle {
                x: -width / 2
                width: 1
                height: 10
                color: Theme.white
            }
            Text {
                x: -width / 2
                y: 12
                text: modelData.label
                textFormat: Text.PlainText
                color: Theme.white
                font.family: gauge.labelFamily
                font.pixelSize: gauge.labelSize
            }
        }
    }
}
