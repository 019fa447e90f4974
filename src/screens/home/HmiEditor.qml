import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// The HMI editor: the HMI on the diagram canvas, the mode's controls, the widget toolbox panel and the
// refresh indicator. Its logic is the HmiEditorState it is given.
Item {
    id: view
    objectName: "hmiEditor"

    required property HmiEditorState editorState
    // Width kept clear at the bottom right, where the page puts its floating button.
    property real bottomRightInset: 0

    readonly property bool viewing: editorState.mode === HmiEditorState.Viewing
    readonly property bool editing: editorState.mode === HmiEditorState.Editing
    readonly property color blueGrey: "#607D8B"
    readonly property color toolboxGrey: "#424242"
    // 0 hides the toolbox one panel width to the left, 0.5 puts it in its place.
    property real toolboxProgress: editorState.toolboxOpen ? 0.5 : 0.0
    Behavior on toolboxProgress {
        NumberAnimation { duration: 300 }
    }

    Component.onCompleted: editorState.attachView(view)

    Rectangle {
        anchors.fill: parent
        color: Theme.grey
    }

    DiagramEditor {
        objectName: "hmiEditorCanvas"
        anchors.fill: parent
        anchors.margins: 16
        context: view.editorState.diagramEditorContext
    }

    component ControlButton: HmiWidgetOptionIcon {
        property int glyph
        size: 40
        icon: Glyphs.fontAwesome(glyph)
        iconFamily: Glyphs.fontAwesomeFamily
        iconWeight: Glyphs.fontAwesomeWeight(glyph)
    }

    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 10

        ControlButton {
            visible: view.editing
            tooltip: "Cancel"
            glyph: 0xe59b
            fillColor: Theme.red
            onPressed: view.editorState.cancelEdit()
        }
        ControlButton {
            visible: view.editing
            tooltip: "Save"
            glyph: 0xe35c
            fillColor: Theme.green
            onPressed: view.editorState.save()
        }
        BusyIndicator {
            objectName: "hmiEditorSaving"
            visible: view.editorState.mode === HmiEditorState.Saving
            running: visible
            width: 40
            height: 40
            Material.accent: Theme.orange
        }
    }

    ControlButton {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: view.viewing
        tooltip: "Edit HMI"
        glyph: 0xf044
        onPressed: view.editorState.startEdit()
    }
    ControlButton {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: view.editing
        tooltip: "Add Widget"
        glyph: 0xe498
        onPressed: view.editorState.openToolbox()
    }

    // One fixed slot each for the refresh spinner, "Fit to Screen" and "New HMI": a control that a
    // mode hides leaves the others where they are.
    Item {
        objectName: "hmiEditorBottomRight"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16 + view.bottomRightInset
        anchors.bottomMargin: 16
        width: 3 * 40 + 2 * 10
        height: 40

        BusyIndicator {
            objectName: "hmiEditorRefreshing"
            x: 0
            width: 40
            height: 40
            padding: 2
            visible: view.editorState.mode === HmiEditorState.Refreshing
            running: visible
            Material.accent: Theme.orange
        }
        ControlButton {
            x: 50
            tooltip: "Fit to Screen"
            glyph: 0xf065
            fillColor: view.blueGrey
            onPressed: view.editorState.fitToScreen(view)
        }
        // Shown without an action.
        ControlButton {
            x: 100
            visible: view.viewing
            circle: false
            tooltip: "New HMI"
            glyph: 0xf080
            fillColor: Theme.orange
        }
    }

    Item {
        id: toolbox
        objectName: "hmiToolbox"
        width: 140
        height: 320
        x: (-1 + 2 * view.toolboxProgress) * width
        // Its shadow would peek in while it is out of view.
        visible: view.toolboxProgress > 0
        anchors.verticalCenter: parent.verticalCenter

        // The drop shadow.
        Rectangle {
            x: 3
            y: 4
            width: parent.width
            height: parent.height
            radius: 20
            color: "#55000000"
        }
        // Rounded on the right only: the left half's corners are squared off.
        Rectangle {
            objectName: "hmiToolboxPanel"
            anchors.fill: parent
            radius: 20
            color: view.toolboxGrey
        }
        Rectangle {
            width: parent.width / 2
            height: parent.height
            color: view.toolboxGrey
        }

        Label {
            id: toolboxTitle
            objectName: "hmiToolboxTitle"
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Widget Toolbox"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.bold: true
            color: Theme.white
        }

        HmiDraggableMenu {
            anchors.top: toolboxTitle.bottom
            anchors.topMargin: 8
            anchors.bottom: closeToolbox.top
            anchors.horizontalCenter: parent.horizontalCenter
            actions: view.editorState.policyActions
            panel: toolbox
        }

        HmiWidgetOptionIcon {
            id: closeToolbox
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            size: 24
            tooltip: "Close Toolbox"
            icon: Glyphs.fontAwesome(0xf00d, true)
            iconFamily: Glyphs.fontAwesomeFamily
            iconWeight: Glyphs.fontAwesomeWeight(0xf00d, true)
            fillColor: Theme.grey600
            onPressed: view.editorState.closeToolbox()
        }
    }
}
