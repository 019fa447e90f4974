import QtQuick
import Brenvox

// The canvas view tests' highlight over a component, placed by the tests' policy set.
ComponentHighlightPainter {
    objectName: "testHighlight"
    color: "red"
    strokeWidth: 2
    dashLength: 10
    gapLength: 5
}
