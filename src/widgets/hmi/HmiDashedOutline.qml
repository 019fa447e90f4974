import QtQuick
import QtQuick.Shapes

// A dashed rectangle (dash 8 px, gap 4 px) around its parent's area.
Shape {
    id: outline
    property color color: "transparent"
    property real lineWidth: 1

    ShapePath {
        strokeColor: outline.color
        strokeWidth: outline.lineWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // In units of the line width.
        dashPattern: [8 / outline.lineWidth, 4 / outline.lineWidth]
        startX: 0; startY: 0
        PathLine { x: outline.width; y: 0 }
        PathLine { x: outline.width; y: outline.height }
        PathLine { x: 0; y: outline.height }
        PathLine { x: 0; y: 0 }
    }
}
