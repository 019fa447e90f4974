import QtQuick
import QtQuick.Layouts
import Brenvox

// The white title bar of a widget: its title, a clock when its values are old, the glyph of its command
// statuses and a check mark.
Rectangle {
    id: bar
    property string title
    // Status numbers; none counts as unknown.
    property var statuses: []
    property bool stale: false

    implicitHeight: 25
    height: 25
    color: Theme.white

    HmiWidgetTitlePresenter {
        id: presenter
        statuses: bar.statuses
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 4
        spacing: 0
        Text {
            objectName: "widgetTitle"
            Layout.fillWidth: true
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.black
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Bold
        }
        Text {
            objectName: "staleGlyph"
            visible: bar.stale
            Layout.rightMargin: 4
            text: Glyphs.fontAwesome(0xf017)
            color: Theme.grey
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(0xf017)
            font.pixelSize: 14
        }
        Text {
            objectName: "statusGlyph"
            readonly property int codePoint: presenter.glyph
            text: Glyphs.fontAwesome(codePoint)
            color: presenter.color
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(codePoint)
            font.pixelSize: 18
        }
        Item { implicitWidth: 2 }
        Text {
            objectName: "checkMark"
            text: Glyphs.fontAwesome(0xf00c)
            color: Theme.green
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(0xf00c)
            font.pixelSize: 18
        }
    }
}
