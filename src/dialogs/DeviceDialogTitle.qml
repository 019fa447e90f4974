import QtQuick
import QtQuick.Controls
import Brenvox

// The title of the devices page's dialogs: Montserrat 22 in black.
Label {
    textFormat: Text.PlainText
    padding: 24
    bottomPadding: 0
    font.family: Theme.fontFamily
    font.pixelSize: 22
    color: Theme.black
}
