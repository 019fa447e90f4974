import QtQuick
import Brenvox

// Pull to refresh for a list page's list: pulling the content down past the top by pullDistance, by touch
// or with a mouse drag, and letting go emits refreshRequested. The spinner (stroke 2.5) shows only while
// the content is pulled and closes at once at the release; the page's overlay shows the progress. The
// list must let its content be dragged over its bounds.
Item {
    id: pull

    property Flickable flickable
    property string namePrefix: "list"
    property real pullDistance: 80
    readonly property real distance: flickable ? Math.max(0, -(flickable.contentY - flickable.originY)) : 0

    signal refreshRequested()

    Connections {
        target: pull.flickable
        function onDragEnded() {
            if (pull.distance >= pull.pullDistance)
                pull.refreshRequested()
        }
    }

    BvxProgressRing {
        objectName: pull.namePrefix + "PullSpinner"
        width: 28
        height: 28
        strokeWidth: 2.5
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        visible: pull.flickable !== null && pull.flickable.dragging && pull.distance > 8
        running: visible
    }
}
