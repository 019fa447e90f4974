import QtQuick
import QtQuick.Controls
import Brenvox

// Pull to refresh for a list: pulling its content down from the top past the threshold and letting go,
// by touch or by dragging with the mouse, emits refreshRequested once. Lay it over the list, which must
// let its content be dragged over its bounds (the default):
//     BvxPullToRefresh { flickable: list; anchors.fill: list; onRefreshRequested: ... }
// It takes no input itself; the round arrow at the top follows the pull.
Item {
    id: pull
    objectName: "pullToRefresh"

    property Flickable flickable
    property real threshold: 72
    // How far the content is pulled down past its top.
    readonly property real distance: flickable ? Math.max(0, -flickable.verticalOvershoot) : 0
    readonly property bool armed: distance >= threshold

    signal refreshRequested()

    Connections {
        target: pull.flickable
        // At the release the content has not sprung back yet.
        function onDraggingVerticallyChanged() {
            if (!pull.flickable.draggingVertically && pull.armed)
                pull.refreshRequested()
        }
    }

    Rectangle {
        objectName: "pullIndicator"
        visible: pull.distance > 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36
        height: 36
        radius: 18
        y: Math.min(pull.distance, pull.threshold) - height
        opacity: Math.min(1, pull.distance / pull.threshold)
        color: Theme.white
        border.color: Theme.grey300
        border.width: 1

        Label {
            anchors.centerIn: parent
            text: Glyphs.material("refresh")
            font.family: Glyphs.materialFamily
            font.pixelSize: 22
            rotation: 360 * Math.min(1, pull.distance / pull.threshold)
            color: pull.armed ? Theme.green : Theme.grey600
        }
    }
}
