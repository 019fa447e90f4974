import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The loading view with named steps: the logo, then one row per step, done, running or waiting
// against the index of the running step. Centred, and scrolls when the steps outgrow the page.
Item {
    id: widget
    objectName: "stepLoadingWidget"

    property var steps: []
    property int currentStep: 0

    readonly property int padding: 24
    readonly property int rowWidth: Math.min(flickable.width - 2 * padding, 480)

    Flickable {
        id: flickable
        objectName: "stepScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * widget.padding)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (flickable.width - width) / 2
            y: Math.max(widget.padding, (flickable.height - implicitHeight) / 2)
            width: widget.rowWidth
            spacing: 0

            Image {
                objectName: "stepLogo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 200
                Layout.preferredWidth: implicitWidth
                Layout.bottomMargin: 32
                source: Theme.assets + "brand_logo.svg"
                sourceSize.height: 200
                fillMode: Image.PreserveAspectFit
            }

            Repeater {
                model: widget.steps
                delegate: stepRow
            }
        }
    }

    Component {
        id: stepRow

        // Anchored rather than laid out: a wrapping name keeps its height in step with its width.
        Item {
            id: row
            required property int index
            required property var modelData
            readonly property string stepState: index < widget.currentStep
                                                ? "done"
                                                : index === widget.currentStep ? "running" : "waiting"

            objectName: "stepRow" + index
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            implicitHeight: Math.max(32, nameLabel.implicitHeight)

            Item {
                id: marker
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32

                Rectangle {
                    objectName: "stepDone"
                    anchors.fill: parent
                    visible: row.stepState === "done"
                    radius: width / 2
                    color: Theme.green
                    Label {
                        anchors.centerIn: parent
                        text: Glyphs.fontAwesome(0xf00c, true)
                        font.family: Glyphs.fontAwesomeFamily
                        font.weight: Glyphs.fontAwesomeWeight(0xf00c, true)
                        font.pixelSize: 16
                        color: Theme.white
                    }
                }
                BvxProgressRing {
                    objectName: "stepRunning"
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    strokeWidth: 3
                    color: Theme.blue
                    visible: row.stepState === "running"
                    running: visible
                }
                Rectangle {
                    objectName: "stepWaiting"
                    anchors.fill: parent
                    visible: row.stepState === "waiting"
                    radius: width / 2
                    color: Theme.grey300
                    Label {
                        objectName: "stepNumber"
                        anchors.centerIn: parent
                        text: String(row.index + 1)
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        font.bold: true
                        color: Theme.grey600
                    }
                }
            }

            Label {
                id: nameLabel
                objectName: "stepName"
                anchors.left: marker.right
                anchors.leftMargin: 16
                anchors.right: statusLabel.visible ? statusLabel.left : parent.right
                anchors.rightMargin: statusLabel.visible ? 16 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.bold: row.stepState === "running"
                color: row.stepState === "done"
                       ? Theme.green700
                       : row.stepState === "running" ? Theme.blue700 : Theme.grey500
            }

            Label {
                id: statusLabel
                objectName: "stepStatus"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.stepState !== "waiting"
                text: row.stepState === "done" ? "Done" : "Loading..."
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: row.stepState === "done" ? Theme.green600 : Theme.blue600
            }
        }
    }
}
