import QtQuick
import QtQuick.Controls
import Brenvox

// A heading over a group of the alert editors' controls.
Label {
    textFormat: Text.PlainText
    font.family: Theme.fontFamily
    font.pixelSize: 16
    color: Theme.black87
}
