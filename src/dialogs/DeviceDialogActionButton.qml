import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A button of the devices page's dialogs. All of them take one role, so that a DialogButtonBox keeps
// them in the order declared (it would move a rejecting "Close" behind the others).
Button {
    flat: true
    highlighted: true
    font.capitalization: Font.MixedCase
    Material.accent: Theme.blue
    DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
}
