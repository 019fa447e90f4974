import QtQuick
import Brenvox

// The text box kind: the value (or its option's label) over the units, at the bottom of the body.
Item {
    id: view
    property hmiWidgetModelRef model
    property int revision
    readonly property HmiTextBoxWidgetPresenter presenter: presenter

    HmiTextBoxWidgetPresenter {
        id: presenter
        model: view.model
        revision: view.revision
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 4
        Text {
            objectName: "valueText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: presenter.valueText
            textFormat: Text.PlainText
            color: presenter.stale ? Theme.grey : Theme.white
            font.family: Theme.titleFontFamily
            font.pixelSize: 28
            font.weight: Font.Bold
        }
        Text {
            objectName: "unitsText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: presenter.unitsText
            textFormat: Text.PlainText
            color: presenter.stale ? Theme.grey : Theme.white
            font.family: Theme.titleFontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
    }
}
