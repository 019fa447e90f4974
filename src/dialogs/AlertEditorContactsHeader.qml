import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The heading of an alert editor's contacts with the plus button that opens the contact picker.
RowLayout {
    id: header

    property alias text: title.text

    signal addClicked()

    spacing: 0

    AlertEditorHeading {
        id: title
        objectName: "contactsHeading"
        Layout.fillWidth: true
    }
    BvxIconButton {
        objectName: "contactsAdd"
        glyph: "add"
        glyphColor: Theme.blue
        Accessible.name: "Add alert contact"
        onClicked: header.addClicked()
    }
}
