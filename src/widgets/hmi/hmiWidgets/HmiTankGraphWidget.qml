import QtQuick
import Brenvox

// The tank graph kind; its level gauge and trend chart come with the trend reading.
Item {
    property hmiWidgetModelRef model
    property int revision
}
