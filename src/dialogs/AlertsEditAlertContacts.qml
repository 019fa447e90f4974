import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The alerts page editor's framed contact box: a list of fixed height that scrolls, rows parted by thin
// dividers, each the contact's name and a delete button; "No contacts added." without any.
Rectangle {
    id: box

    property var names: []
    // False while a save runs: the delete buttons then do nothing.
    property bool removable: true

    signal removeClicked(int row)

    implicitHeight: names.length > 0 ? 80 + 2 * border.width : empty.implicitHeight + 2 * border.width
    color: "transparent"
    radius: 4
    border.width: 1
    border.color: Theme.grey600

    Label {
        id: empty
        objectName: "contactsEmpty"
        visible: box.names.length === 0
        anchors.fill: parent
        padding: 16
        text: "No contacts added."
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 14
        color: Theme.grey600
    }

    ListView {
        objectName: "contactsList"
        visible: box.names.length > 0
        anchors.fill: parent
        anchors.margins: box.border.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: box.names
        ScrollBar.vertical: ScrollBar {}
        delegate: Column {
            id: row
            required property int index
            required property string modelData
            objectName: "alertsAlertContact_" + index
            width: ListView.view.width

            Rectangle {
                objectName: "contactDivider"
                visible: row.index > 0
                width: parent.width
                height: 1
                color: Theme.grey300
            }
            RowLayout {
                width: parent.width
                height: 40
                spacing: 0
                Label {
                    objectName: "contactName"
                    Layout.fillWidth: true
                    leftPadding: 16
                    text: row.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    color: Theme.black87
                }
                BvxIconButton {
                    objectName: "contactDelete"
                    Layout.preferredHeight: 40
                    enabled: box.removable
                    glyph: "close"
                    glyphColor: Theme.grey600
                    Accessible.name: "Delete"
                    ToolTip.visible: hovered
                    ToolTip.text: "Delete"
                    onClicked: box.removeClicked(row.index)
                    // Tab onto a row below the list's fold brings it into the list's view.
                    onActiveFocusChanged: {
                        if (activeFocus)
                            row.ListView.view.positionViewAtIndex(row.index, ListView.Contain)
                    }
                }
            }
        }
    }
}
