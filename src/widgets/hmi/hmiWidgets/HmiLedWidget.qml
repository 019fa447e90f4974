import QtQuick
import Brenvox

// The LED kind: the state's icon above its word.
Item {
    id: view
    property hmiWidgetModelRef model
    property int revision
    readonly property HmiLedWidgetPresenter presenter: presenter

    HmiLedWidgetPresenter {
        id: presenter
        model: view.model
        revision: view.revision
    }

    Column {
        anchors.centerIn: parent
        Text {
            objectName: "ledIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            padding: 5
            text: Glyphs.fontAwesome(presenter.glyph, presenter.solid)
            color: presenter.color
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(presenter.glyph, presenter.solid)
            font.pixelSize: 46
        }
        Text {
            objectName: "ledText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: presenter.text
            textFormat: Text.PlainText
            color: presenter.stale ? Theme.grey : Theme.white
            font.family: Theme.titleFontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
    }
}
