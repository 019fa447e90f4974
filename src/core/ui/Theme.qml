pragma Singleton
import QtQuick

QtObject {
    readonly property color blue: "#2196F3"
}
