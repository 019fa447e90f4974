import QtQuick
import Brenvox

// One widget on the canvas: a dashed outline when it is writeable, a dark panel with a shadow, the
// title bar and the body of its kind. Its HmiWidget holds the widget's state and tells it when to redraw.
Item {
    id: frame
    property hmiWidgetModelRef model
    readonly property HmiWidget widget: hmiWidget
    readonly property Item body: bodyView

    HmiWidget {
        id: hmiWidget
        model: frame.model
    }
    Component.onCompleted: hmiWidget.markBuilt()

    HmiDashedOutline {
        objectName: "widgetOutline"
        anchors.fill: parent
        visible: hmiWidget.writeable
        color: hmiWidget.writeable ? Theme.blue : "transparent"
    }
    // Qt 6.4 has no shadow effect: a translucent copy of the panel, offset.
    Rectangle {
        anchors.fill: panel
        anchors.leftMargin: 2
        anchors.topMargin: 3
        anchors.rightMargin: -2
        anchors.bottomMargin: -3
        radius: panel.radius
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    Rectangle {
        id: panel
        objectName: "widgetPanel"
        anchors.fill: parent
        anchors.margins: 2
        radius: 4
        color: "#2C2C2C"
        clip: true

        HmiWidgetTitle {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            title: hmiWidget.title
            statuses: hmiWidget.commandStatuses
            stale: hmiWidget.valuesStale
        }
        HmiWidgetBody {
            id: bodyView
            objectName: "widgetBody"
            anchors.top: titleBar.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            model: frame.model
            type: hmiWidget.type
            revision: hmiWidget.revision
        }
    }
}
