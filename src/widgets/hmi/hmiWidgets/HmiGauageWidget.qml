import QtQuick
import Brenvox

// The radial gauge kind: the gauge, then the value with its units.
Item {
    id: view
    property hmiWidgetModelRef model
    property int revision
    readonly property HmiGauageWidgetPresenter presenter: presenter

    HmiGauageWidgetPresenter {
        id: presenter
        model: view.model
        revision: view.revision
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 5
        BvxRadialGauge {
            objectName: "radialGauge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: implicitWidth
            height: implicitHeight
            minimum: presenter.minimum
            maximum: presenter.maximum
            value: presenter.value
            hasValue: presenter.hasValue
            radius: presenter.radius
            segments: presenter.segments
        }
        Text {
            objectName: "valueText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: presenter.text
            textFormat: Text.PlainText
            color: presenter.stale ? Theme.grey : Theme.white
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
        }
    }
}
