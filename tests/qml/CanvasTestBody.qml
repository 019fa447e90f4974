import QtQuick
import Brenvox

// A component's body in the canvas view tests: a panel with the component's id.
Rectangle {
    property ComponentData component

    objectName: "testBody"
    color: "#607d8b"
    border.color: "white"
    radius: 6

    Text {
        anchors.centerIn: parent
        text: parent.component ? parent.component.id : ""
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
    }
    // Takes presses, as a chart in a widget's body does; the component's gestures must still get them.
    MouseArea {
        objectName: "testBodyPressArea"
        anchors.fill: parent
    }
}
