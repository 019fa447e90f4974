import QtQuick
import Brenvox

// The view a policy gives under or over one component, in screen pixels of the layer stack; asked for
// again when the component notifies and when the whole canvas rebuilds.
CanvasViewLoader {
    id: decoration

    required property ComponentData component
    required property DiagramEditorCanvasController controller
    required property bool over

    view: source.view

    ComponentViewSource {
        id: source
        controller: decoration.controller
        component: decoration.component
        part: decoration.over ? ComponentViewSource.Over : ComponentViewSource.Under
    }
}
