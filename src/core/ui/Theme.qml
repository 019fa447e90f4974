pragma Singleton
import QtQuick

// Colours, font families and sizes used in more than one view.
QtObject {
    readonly property string fontFamily: "Montserrat"
    readonly property string titleFontFamily: "Roboto"

    readonly property color blue: "#2196F3"
    readonly property color white: "#FFFFFF"
    readonly property color black: "#000000"
    readonly property color grey: "#9E9E9E"

    readonly property int appBarHeight: 40
    readonly property int appBarTitleSize: 20
    readonly property int themeAnimationMs: 200

    // Where the images drawn for this project live inside the module.
    readonly property string assets: "qrc:/qt-project.org/imports/Brenvox/assets/"
}
