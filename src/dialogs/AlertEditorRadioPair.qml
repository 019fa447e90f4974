import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A heading and two radio buttons for a choice of two; the state stays with the controller, so both
// buttons follow firstChecked and a press only reports the choice.
Column {
    id: pair

    property alias heading: title.text
    property alias firstText: first.text
    property alias secondText: second.text
    property bool firstChecked
    readonly property alias firstButton: first
    readonly property alias secondButton: second

    signal chosen(bool first)

    spacing: 0

    AlertEditorHeading {
        id: title
        objectName: "pairHeading"
    }
    Row {
        spacing: 16
        RadioButton {
            id: first
            objectName: "pairFirst"
            Material.accent: Theme.blue
            checked: pair.firstChecked
            onToggled: pair.chosen(true)
        }
        RadioButton {
            id: second
            objectName: "pairSecond"
            Material.accent: Theme.blue
            checked: !pair.firstChecked
            onToggled: pair.chosen(false)
        }
    }
}
