import QtQuick
import Brenvox

// The body of a widget's kind, made with its model; a type outside the table shows its name instead.
Item {
    id: body
    property hmiWidgetModelRef model
    property string type
    // The frame's redraw count: the body reads the model again at each.
    property int revision

    readonly property url viewUrl: WidgetFactory.bodyUrl(type)
    readonly property Item view: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        active: body.viewUrl.toString() !== ""
        source: body.viewUrl
        onLoaded: {
            item.model = Qt.binding(() => body.model)
            item.revision = Qt.binding(() => body.revision)
        }
    }
    Text {
        objectName: "unknownWidget"
        visible: !loader.active
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: WidgetFactory.unknownWidgetText(body.type)
        textFormat: Text.PlainText
        color: Theme.white
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }
}
