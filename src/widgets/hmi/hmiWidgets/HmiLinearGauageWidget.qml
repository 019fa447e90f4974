import QtQuick
import Brenvox

// The linear gauge kind: the value with its units over a horizontal gauge.
Item {
    id: view
    property hmiWidgetModelRef model
    property int revision
    readonly property HmiLinearGauageWidgetPresenter presenter: presenter

    HmiLinearGauageWidgetPresenter {
        id: presenter
        model: view.model
        revision: view.revision
    }

    Column {
        anchors.fill: parent
        Text {
            objectName: "valueText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: presenter.text
            textFormat: Text.PlainText
            color: presenter.stale ? Theme.grey : Theme.white
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
        }
        Item {
            width: parent.width
            height: gauge.implicitHeight + 20
            BvxLinearGauge {
                id: gauge
                objectName: "linearGauge"
                x: 10
                y: 10
                width: parent.width - 20
                height: implicitHeight
                minimum: presenter.minimum
                maximum: presenter.maximum
                value: presenter.value
                hasValue: presenter.hasValue
            }
        }
    }
}
