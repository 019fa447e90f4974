import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The flow meters page (route "/flow_meters"): the account's flow meters with their totals, pulled down
// to refresh, or a view saying there are none, which cannot be pulled.
ListPage {
    id: page
    objectName: "flowMetersPage"

    namePrefix: "flowMeters"
    framePage: PageFrame.FlowMeters
    appBarIconColor: Theme.blue700 // the theme's dark primary
    controller: FlowMetersPageState {}
    delegate: FlowMeterTile {
        width: ListView.view.width
    }

    Binding {
        target: page.list
        property: "visible"
        value: !page.controller.empty
    }

    // In the body beside the list, under the overlay.
    Item {
        parent: page.list.parent
        anchors.fill: parent
        visible: page.controller.empty

        ColumnLayout {
            objectName: "flowMetersEmptyView"
            anchors.centerIn: parent
            spacing: 0

            Label {
                objectName: "flowMetersEmptyGlyph"
                Layout.alignment: Qt.AlignHCenter
                text: Glyphs.fontAwesome(0xf625)
                font.family: Glyphs.fontAwesomeFamily
                font.weight: Glyphs.fontAwesomeWeight(0xf625)
                font.pixelSize: 64
                color: "#BDBDBD" // grey 400
            }
            Label {
                objectName: "flowMetersEmptyTitle"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                text: "No Flow Meters Found"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 20
                font.bold: true
                color: Theme.grey600
            }
            Label {
                objectName: "flowMetersEmptyText"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                text: "Flow meters configured for your account\nwill appear here."
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: Theme.grey500
            }
        }
    }
}
