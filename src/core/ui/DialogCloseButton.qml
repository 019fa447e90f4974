import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// The one close action of every "Close", "Cancel" and "OK" button: placed in the dialog's
// DialogButtonBox footer, it closes the dialog holding it without a result.
Button {
    text: "Close"
    flat: true
    highlighted: true
    font.capitalization: Font.MixedCase
    Material.accent: Theme.blue
    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
}
