import QtQuick
import Brenvox

// The view a policy gives under or over one component, in screen pixels of the layer stack; asked for
// again when the component notifies and when the whole canvas rebuilds.
CanvasViewLoader {
    id: decoration

    required property ComponentData component
    required property DiagramEditorCanvasController controller
    required property bool over
    property int _revision: 0

    Connections {
        target: decoration.component
        function onChanged() { decoration._revision++ }
    }

    view: {
        _revision
        controller.canvasRevision
        return over ? controller.componentViewOver(component) : controller.componentViewUnder(component)
    }
}
