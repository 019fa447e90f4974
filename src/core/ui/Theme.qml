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

    // Material palette shades.
    readonly property color green: "#4CAF50"
    readonly property color green600: "#43A047"
    readonly property color green700: "#388E3C"
    readonly property color blue600: "#1E88E5"
    readonly property color blue700: "#1976D2"
    readonly property color grey300: "#E0E0E0"
    readonly property color grey500: "#9E9E9E"
    readonly property color grey600: "#757575"
    readonly property color red: "#F44336"
    readonly property color red900: "#B71C1C"
    readonly property color orange: "#FF9800"
    // Black at 87 % opacity, for body text.
    readonly property color black87: "#DE000000"

    readonly property int appBarHeight: 40
    readonly property int appBarTitleSize: 20
    readonly property int themeAnimationMs: 200
    // Space above an outlined field at the top of a scrolling body: its floated label stands half above it.
    readonly property int floatingLabelRoom: 10

    // Where the images drawn for this project live inside the module.
    readonly property string assets: "qrc:/qt-project.org/imports/Brenvox/assets/"
}
