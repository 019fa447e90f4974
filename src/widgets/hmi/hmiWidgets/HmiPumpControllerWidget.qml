import QtQuick
import QtQuick.Layouts
import Brenvox

// The pump controller kind: the Call, Run and Error badges over the pump glyph, the speed and the mode.
Item {
    id: view
    property hmiWidgetModelRef model
    property int revision
    readonly property HmiPumpControllerWidgetPresenter presenter: presenter

    HmiPumpControllerWidgetPresenter {
        id: presenter
        model: view.model
        revision: view.revision
    }

    component StatusBadge: Rectangle {
        id: badge
        property string label
        property color tone
        property color fill
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 36
        radius: 3
        color: fill
        border.color: tone
        border.width: 1.5
        Text {
            anchors.fill: parent
            anchors.margins: 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: badge.label
            textFormat: Text.PlainText
            color: badge.tone
            font.family: Theme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
            fontSizeMode: Text.Fit
            minimumPixelSize: 6
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0

        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            StatusBadge {
                objectName: "callBadge"
                label: "Call"
                tone: presenter.callColor
                fill: presenter.callFill
            }
            StatusBadge {
                objectName: "runBadge"
                label: "Run"
                tone: presenter.runColor
                fill: presenter.runFill
            }
            StatusBadge {
                objectName: "errorBadge"
                label: "Error"
                tone: presenter.errorColor
                fill: presenter.errorFill
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                objectName: "pumpGlyph"
                text: Glyphs.fontAwesome(presenter.pumpGlyph)
                color: presenter.pumpColor
                font.family: Glyphs.fontAwesomeFamily
                font.weight: Glyphs.fontAwesomeWeight(presenter.pumpGlyph)
                font.pixelSize: 42
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 0
                Text {
                    objectName: "speedText"
                    Layout.alignment: Qt.AlignRight
                    visible: presenter.showsSpeed
                    text: presenter.speedText
                    textFormat: Text.PlainText
                    color: presenter.stale ? Theme.grey : Theme.white
                    font.family: Theme.fontFamily
                    font.pixelSize: 26
                    font.weight: Font.Bold
                }
                Row {
                    objectName: "modeRow"
                    Layout.alignment: Qt.AlignRight
                    spacing: 5
                    Text {
                        objectName: "modeText"
                        text: presenter.modeText
                        textFormat: Text.PlainText
                        color: presenter.stale ? Theme.grey : Qt.rgba(1, 1, 1, 0.7)
                        font.family: Theme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "modeGlyph"
                        text: Glyphs.fontAwesome(presenter.modeGlyph)
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: Glyphs.fontAwesomeWeight(presenter.modeGlyph)
                        font.pixelSize: 15
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
