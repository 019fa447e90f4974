import QtQuick
import QtQuick.Shapes
import Brenvox

// A spinning arc with a given stroke, for spinners smaller than the style's busy indicator.
Item {
    id: ring
    property color color: Theme.blue
    property real strokeWidth: 4
    property bool running: true

    implicitWidth: 36
    implicitHeight: 36

    Shape {
        id: shape
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (Math.min(ring.width, ring.height) - ring.strokeWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1333
            loops: Animation.Infinite
            running: ring.running && ring.visible
        }
    }
}
