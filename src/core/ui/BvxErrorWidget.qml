import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// An AppError as a page body: the kind's glyph, the user message, "Try Again", and for a server
// error a way to contact support. What is shown for which kind comes from the error's presentation.
Item {
    id: widget
    objectName: "errorWidget"

    property appErrorPresentation error
    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(widget.width - 48, 560)
        spacing: 0

        Label {
            objectName: "errorGlyph"
            Layout.alignment: Qt.AlignHCenter
            text: Glyphs.fontAwesome(widget.error.glyphCodePoint, widget.error.glyphSolid)
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(widget.error.glyphCodePoint, widget.error.glyphSolid)
            font.pixelSize: 64
            color: widget.error.color
        }
        Label {
            objectName: "errorMessage"
            Layout.fillWidth: true
            Layout.topMargin: 16
            text: widget.error.userMessage
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: 16
            color: Theme.black87
        }
        Button {
            id: retryButton
            objectName: "tryAgainButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            text: "Try Again"
            Material.background: Theme.red
            Material.foreground: Theme.white
            onClicked: widget.retry()

            contentItem: Row {
                spacing: 8
                Label {
                    objectName: "tryAgainIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Glyphs.material("refresh")
                    font.family: Glyphs.materialFamily
                    font.pixelSize: 18
                    color: Theme.white
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: retryButton.text
                    font: retryButton.font
                    color: Theme.white
                }
            }
        }
        Button {
            id: supportButton
            objectName: "contactSupportButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            visible: widget.error.showsContactSupport
            text: "Contact Support"
            flat: true
            onClicked: supportDialog.open()

            contentItem: Label {
                text: supportButton.text
                font.family: supportButton.font.family
                font.pixelSize: supportButton.font.pixelSize
                font.weight: supportButton.font.weight
                font.underline: true
                color: Theme.blue
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    BvxSupportDialog {
        id: supportDialog
    }
}
