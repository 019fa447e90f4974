import QtQuick
import QtQuick.Controls
import Brenvox

// The home page's body: the name of the HMI open in the editor.
Item {
    id: view
    objectName: "hmiEditorView"

    property HmiEditor editor

    Label {
        objectName: "hmiEditorName"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: view.editor ? view.editor.hmiName : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: 24
        color: Theme.black87
    }
}
