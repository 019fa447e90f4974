import QtQuick
import QtQuick.Controls
import Brenvox

// A warning above an alert editor's controls, shown only while it has a text.
Label {
    visible: text !== ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    // Clear of the floating label of the field under it.
    bottomPadding: 4
    font.pixelSize: 14
    color: Theme.red900
}
