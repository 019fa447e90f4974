import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A heading and two check boxes side by side, each following the controller's flag.
Column {
    id: pair

    property alias heading: title.text
    property alias firstText: first.text
    property alias secondText: second.text
    property bool firstChecked
    property bool secondChecked
    readonly property alias firstBox: first
    readonly property alias secondBox: second

    signal firstToggled(bool checked)
    signal secondToggled(bool checked)

    spacing: 0

    AlertEditorHeading {
        id: title
        objectName: "pairHeading"
    }
    Row {
        spacing: 16
        CheckBox {
            id: first
            objectName: "pairFirst"
            Material.accent: Theme.blue
            checked: pair.firstChecked
            onToggled: pair.firstToggled(checked)
        }
        CheckBox {
            id: second
            objectName: "pairSecond"
            Material.accent: Theme.blue
            checked: pair.secondChecked
            onToggled: pair.secondToggled(checked)
        }
    }
}
