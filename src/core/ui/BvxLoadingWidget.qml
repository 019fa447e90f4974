import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// The plain loading view: the logo above a spinner, centred.
Item {
    id: widget
    objectName: "loadingWidget"

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0

        Image {
            objectName: "loadingLogo"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 400
            Layout.preferredWidth: implicitWidth
            source: Theme.assets + "brand_logo.svg"
            sourceSize.height: 400
            fillMode: Image.PreserveAspectFit
        }
        BusyIndicator {
            objectName: "loadingProgress"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            running: true
            Material.accent: Theme.blue
        }
    }
}
