import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A button of a dialog's action row: flat blue text, with a blue frame while it has the keyboard focus.
Button {
    id: button
    flat: true
    highlighted: true
    font.capitalization: Font.MixedCase
    Material.accent: Theme.blue

    Rectangle {
        objectName: "focusMark"
        anchors.fill: parent
        anchors.topMargin: button.topInset
        anchors.bottomMargin: button.bottomInset
        visible: button.visualFocus
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.blue
    }
}
