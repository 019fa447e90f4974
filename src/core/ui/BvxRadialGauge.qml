import QtQuick
import QtQuick.Shapes
import Brenvox

// A radial gauge over 270 degrees, open at the bottom: coloured segments along the axis and a triangle
// pointer on it. Drawn as shapes, so it stays sharp at any zoom. The pointer swings from 0 to the value
// when the gauge is made, and to each new value, with an elastic curve. Without a value only the scale
// is drawn.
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
    // False: there is no reading, and no pointer is drawn.
    property bool hasValue: true
    // The pointer triangle's side and the radius of its corners.
    property real pointerSize: 10
    property real pointerRadius: 0

    readonly property real sweep: 270
    readonly property real startAngle: 135
    // Shown value: starts at 0 and follows value through the animation.
    property real shownValue: 0

    // The pointer reaches half its size past the axis; the open bottom needs only the arc ends' depth.
    readonly property real reach: radius + pointerSize / 2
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
        visible: gauge.hasValue
        x: gauge.centreX
        y: gauge.centreY
        width: 0
        height: 0
        transformOrigin: Item.TopLeft
        rotation: gauge.startAngle + axisScale.fraction * gauge.sweep
        Shape {
            id: pointerShape
            objectName: "pointerShape"
            readonly property real side: gauge.pointerSize
            // The corners (base top, base bottom, tip), each rounded by the radius along its two edges.
            readonly property var corners: {
                const s = side
                const points = [Qt.point(s, 0), Qt.point(s, s), Qt.point(0, s / 2)]
                const rounded = []
                for (let i = 0; i < 3; ++i) {
                    const p = points[i], a = points[(i + 2) % 3], b = points[(i + 1) % 3]
                    const ax = a.x - p.x, ay = a.y - p.y, bx = b.x - p.x, by = b.y - p.y
                    const la = Math.hypot(ax, ay), lb = Math.hypot(bx, by)
                    const angle = Math.acos((ax * bx + ay * by) / (la * lb))
                    const d = Math.min(gauge.pointerRadius / Math.tan(angle / 2), la / 2, lb / 2)
                    rounded.push({ from: Qt.point(p.x + ax / la * d, p.y + ay / la * d),
                                   to: Qt.point(p.x + bx / lb * d, p.y + by / lb * d),
                                   radius: d * Math.tan(angle / 2) })
                }
                return rounded
            }
            x: gauge.radius - side / 2
            y: -side / 2
            width: side
            height: side
            ShapePath {
                strokeColor: "white"
                strokeWidth: 2
                fillColor: "black"
                joinStyle: gauge.pointerRadius > 0 ? ShapePath.RoundJoin : ShapePath.MiterJoin
                startX: pointerShape.corners[0].to.x; startY: pointerShape.corners[0].to.y
                PathLine { x: pointerShape.corners[1].from.x; y: pointerShape.corners[1].from.y }
                PathArc {
                    x: pointerShape.corners[1].to.x; y: pointerShape.corners[1].to.y
                    radiusX: pointerShape.corners[1].radius; radiusY: pointerShape.corners[1].radius
                }
                PathLine { x: pointerShape.corners[2].from.x; y: pointerShape.corners[2].from.y }
                PathArc {
                    x: pointerShape.corners[2].to.x; y: pointerShape.corners[2].to.y
                    radiusX: pointerShape.corners[2].radius; radiusY: pointerShape.corners[2].radius
                }
                PathLine { x: pointerShape.corners[0].from.x; y: pointerShape.corners[0].from.y }
                PathArc {
                    x: pointerShape.corners[0].to.x; y: pointerShape.corners[0].to.y
                    radiusX: pointerShape.corners[0].radius; radiusY: pointerShape.corners[0].radius
                }
            }
        }
    }
}
