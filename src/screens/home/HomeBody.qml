import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// The home page's body: the HMI editor under the green "Create New HMI" button, whose corner the
// editor's own bottom-right controls keep clear of.
Item {
    id: body
    objectName: "homeBody"

    required property HmiEditorState editorState
    signal createRequested()

    HmiEditor {
        anchors.fill: parent
        editorState: body.editorState
        bottomRightInset: createButton.width + createButton.anchors.rightMargin
    }

    RoundButton {
        id: createButton
        objectName: "homeCreateButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        text: Glyphs.fontAwesome(0xe59e)
        font.family: Glyphs.fontAwesomeFamily
        font.weight: Glyphs.fontAwesomeWeight(0xe59e)
        font.pixelSize: 22
        Material.background: Theme.green
        Material.foreground: Theme.white
        ToolTip.visible: hovered
        ToolTip.text: "Create New HMI"
        Accessible.name: "Create New HMI"
        onClicked: body.createRequested()
    }
}
