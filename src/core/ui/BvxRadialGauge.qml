import QtQuick
import QtQuick.Shapes
import Brenvox

// A radial gauge over 270 degrees, open at the bottom: coloured segments along the axis and a triangle
// pointer on it. Drawn as shapes, so it stays sharp at any zoom. The pointer swings from 0 to the value
// when the gauge is made, and to each new value, with an elastic curve.
Item {
    id: gauge

    property real minimum: 0
    property real maximum: 100
    property real value: 0
    property real radius: 30
    property real thickness: 5
    property real segmentGap: 4
    // Each {from, to, color} in scale units.
    property var segments: []

    readonly property real sweep: 270
    readonly property real startAngle: 135
    // Shown value: starts at 0 and follows value through the animation.
    property real shownValue: 0

    // The pointer reaches 5 px past the axis; the open bottom needs only the arc ends' depth.
    readonly property real reach: radius + 5
    implicitWidth: 2 * reach
    implicitHeight: reach + radius * Math.SQRT1_2 + 5

    Behavior on shownValue {
        NumberAnimation { duration: 2000; easing.type: Easing.OutElastic }
    }
    Component.onCompleted: shownValue = Qt.binding(() => gauge.value)

    GaugeScale {
        id: axisScale
        minimum: gauge.minimum
        maximum: gauge.maximum
        value: gauge.shownValue
    }

    readonly property real centreX: width / 2
    readonly property real centreY: reach
    // The gap between segments, as an angle at the axis.
    readonly property real gapAngle: radius > 0 ? segmentGap / radius * 180 / Math.PI : 0

    Repeater {
        model: gauge.segments
        delegate: Shape {
            id: segmentShape
            required property var modelData
            readonly property real fromFraction: axisScale.fractionOf(modelData.from)
            readonly property real toFraction: axisScale.fractionOf(modelData.to)
            readonly property real arc: Math.max(0, (toFraction - fromFraction) * gauge.sweep - gauge.gapAngle)
            anchors.fill: parent
            visible: arc > 0
            ShapePath {
                strokeColor: segmentShape.modelData.color
                strokeWidth: gauge.thickness
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: gauge.centreX
                    centerY: gauge.centreY
                    radiusX: gauge.radius
                    radiusY: gauge.radius
                    startAngle: gauge.startAngle + segmentShape.fromFraction * gauge.sweep + gauge.gapAngle / 2
                    sweepAngle: segmentShape.arc
                }
            }
        }
    }

    // Turned about the centre to the value; the triangle sits on the axis, its tip to the centre.
    Item {
        objectName: "gaugePointer"
        x: gauge.centreX
        y: gauge.centreY
        width: 0
        height: 0
        transformOrigin: Item.TopLeft
        rotation: gauge.startAngle + axisScale.fraction * gauge.sweep
        Shape {
            x: gauge.radius - 5
            y: -5
            width: 10
            height: 10
            ShapePath {
                strokeColor: "white"
                strokeWidth: 2
                fillColor: "black"
                joinStyle: ShapePath.MiterJoin
                startX: 10; startY: 0
                PathLine { x: 10; y: 10 }
                PathLine { x: 0; y: 5 }
                PathLine { x: 10; y: 0 }
            }
        }
    }
}
