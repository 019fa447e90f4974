import QtQuick
import QtQuick.Controls
import Brenvox

// The lazy list of a list page's tiles: scrolled by touch and by mouse drag, pulled down to refresh, and
// kept at its scroll position when the tiles are rebuilt. Items are named after namePrefix.
ListView {
    id: list

    property string namePrefix: "list"
    property real keptContentY: 0

    signal refreshRequested()

    objectName: namePrefix + "List"
    clip: true
    boundsBehavior: Flickable.DragOverBounds

    Connections {
        target: list.model
        ignoreUnknownSignals: true
        function onModelAboutToBeReset() { list.keptContentY = list.contentY }
        function onModelReset() {
            const kept = list.keptContentY
            // The list may be gone by then.
            Qt.callLater(() => {
                if (list)
                    list.contentY = Math.max(list.originY,
                        Math.min(kept, list.originY + Math.max(0, list.contentHeight - list.height)))
            })
        }
    }

    ListPullToRefresh {
        anchors.fill: parent
        flickable: list
        namePrefix: list.namePrefix
        onRefreshRequested: list.refreshRequested()
    }
}
