import QtQuick
import Brenvox

// Loads a view that a policy gave the canvas; a view equal to the one loaded keeps the item made from it.
Loader {
    id: loader

    property canvasView view
    property canvasView _loadedView
    property bool _hasLoaded: false

    onViewChanged: _load()
    Component.onCompleted: _load()

    function _load() {
        if (_hasLoaded && view.equals(_loadedView))
            return
        _hasLoaded = true
        _loadedView = view
        if (view.empty)
            loader.source = ""
        else
            loader.setSource(view.component, view.properties)
    }
}
