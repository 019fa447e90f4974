import QtQuick
import Brenvox

// The diagram editor on a context: its policy set's set-up runs once per canvas state, however often this
// view is made again on the same context.
Item {
    id: editor

    required property DiagramEditorContext context
    readonly property alias canvas: canvas

    Component.onCompleted: context.initializeDiagramEditor()

    DiagramEditorCanvas {
        id: canvas
        anchors.fill: parent
        context: editor.context
    }
}
