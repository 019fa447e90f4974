import QtQuick
import QtCharts
import Brenvox

// The tank graph kind: a vertical level gauge of the live value beside the chart of the widget's last
// 24 hours, with the value and its units under them. The state reads the trend itself.
Item {
    id: view
    property hmiWidgetModelRef model
    property int revision
    readonly property HmiTankGraphWidgetState tankState: tankState
    // Series are no items of the scene, so tests reach the line here.
    readonly property alias trendLine: line

    HmiTankGraphWidgetState {
        id: tankState
        model: view.model
        revision: view.revision
    }

    // The level gauge: a rounded bar rising from the bottom of its track as high as the value's share of
    // the range (none at the bottom, none without a value), rulers and labels on its right.
    component LevelGauge: Item {
        id: gauge
        property real minimum: 0
        property real maximum: 10
        property real value: 0
        property bool hasValue: true

        GaugeScale {
            id: scale
            minimum: gauge.minimum
            maximum: gauge.maximum
            value: gauge.value
        }

        Rectangle {
            id: track
            x: 5
            width: 15
            height: parent.height
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.15)
        }
        Rectangle {
            objectName: "levelBar"
            visible: gauge.hasValue
            x: track.x
            width: track.width
            radius: Math.min(width, height) / 2
            color: Theme.blue
            height: gauge.hasValue ? scale.fraction * track.height : 0
            y: track.height - height
            Behavior on height {
                NumberAnimation { duration: 1000; easing.type: Easing.Bezier; easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1, 1] }
            }
        }
        Repeater {
            model: scale.minorTicks
            delegate: Rectangle {
                required property real modelData
                x: track.x + track.width + 2
                y: (1 - modelData) * track.height - height / 2
                width: 5
                height: 1
                color: Theme.grey
            }
        }
        Repeater {
            model: scale.majorTicks
            delegate: Item {
                required property var modelData
                x: track.x + track.width + 2
                y: (1 - modelData.fraction) * track.height
                Rectangle {
                    y: -height / 2
                    width: 10
                    height: 1
                    color: Theme.white
                }
                Text {
                    x: 12
                    y: -height / 2
                    text: modelData.label
                    textFormat: Text.PlainText
                    color: Theme.white
                    font.family: Theme.fontFamily
                    font.pixelSize: 9
                }
            }
        }
    }

    Column {
        width: parent.width

        Row {
            width: parent.width
            height: 100

            Item { width: 12; height: 1 }
            LevelGauge {
                objectName: "levelGauge"
                y: 2
                width: 70
                height: parent.height - 4
                minimum: tankState.gaugeMinimum
                maximum: tankState.gaugeMaximum
                value: tankState.gaugeValue
                hasValue: tankState.hasValue
            }
            Item { width: 6; height: 1 }
            Item {
                id: chartArea
                objectName: "chartArea"
                width: parent.width - 12 - 70 - 6
                height: parent.height

                Item {
                    objectName: "trendSpinner"
                    visible: !tankState.hasTrend
                    width: 80
                    height: 80
                    anchors.centerIn: parent
                    BvxProgressRing {
                        anchors.centerIn: parent
                        running: parent.visible
                    }
                }

                ChartView {
                    id: chart
                    objectName: "trendChart"
                    visible: tankState.hasTrend
                    x: 0
                    width: parent.width - 38 - 8
                    height: parent.height
                    antialiasing: true
                    legend.visible: false
                    backgroundColor: "transparent"
                    plotAreaColor: "transparent"
                    backgroundRoundness: 0
                    margins.top: 0
                    margins.bottom: 0
                    margins.left: 0
                    margins.right: 0
                    animationOptions: ChartView.SeriesAnimations
                    animationDuration: 150
                    animationEasingCurve.type: Easing.Linear

                    ValueAxis {
                        id: axisX
                        objectName: "trendAxisX"
                        min: tankState.minX
                        max: tankState.maxX
                        tickType: ValueAxis.TicksDynamic
                        tickAnchor: 0
                        tickInterval: tankState.xInterval
                        labelsVisible: false
                        titleVisible: false
                        lineVisible: false
                        minorGridVisible: false
                        gridLineColor: "#FF6D6D6D"
                    }
                    ValueAxis {
                        id: axisY
                        objectName: "trendAxisY"
                        min: tankState.minY
                        max: tankState.maxY
                        tickType: ValueAxis.TicksDynamic
                        tickAnchor: 0
                        tickInterval: tankState.yInterval
                        labelsVisible: false
                        titleVisible: false
                        lineVisible: false
                        minorGridVisible: false
                        gridLineColor: "#FF6D6D6D"
                    }
                    LineSeries {
                        id: line
                        objectName: "trendLine"
                        axisX: axisX
                        axisY: axisY
                        color: Theme.blue
                        width: 2
                        pointsVisible: false
                    }

                    Rectangle {
                        objectName: "plotBorder"
                        x: chart.plotArea.x
                        y: chart.plotArea.y
                        width: chart.plotArea.width
                        height: chart.plotArea.height
                        color: "transparent"
                        border.color: Theme.white
                        border.width: 1
                    }
                }

                // The right-hand labels, at the heights of the bounds they name.
                Repeater {
                    objectName: "trendLabels"
                    model: tankState.hasTrend ? tankState.labels : []
                    delegate: Text {
                        required property var modelData
                        objectName: "trendLabel"
                        x: chart.plotArea.x + chart.plotArea.width + 8
                        y: {
                            chartArea.placement
                            return chart.y + chart.mapToPosition(Qt.point(axisX.min, modelData.y), line).y - height / 2
                        }
                        width: 38
                        text: modelData.text
                        textFormat: Text.PlainText
                        color: Theme.white
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                        font.weight: Font.Normal
                    }
                }

                // mapToPosition reads the chart's layout, which settles after a change of the plot or
                // the bounds: the labels are placed again once it has.
                property int placement: 0
                function placeLabels() { Qt.callLater(() => ++chartArea.placement) }

                Connections {
                    target: tankState
                    function onTrendChanged() {
                        tankState.trendLine(line)
                        chartArea.placeLabels()
                    }
                }
                Connections {
                    target: chart
                    function onPlotAreaChanged() { chartArea.placeLabels() }
                }
                Component.onCompleted: tankState.trendLine(line)
            }
        }

        Item {
            width: parent.width
            height: valueText.implicitHeight
            Text {
                id: valueText
                objectName: "valueText"
                x: 12
                text: tankState.valueText
                textFormat: Text.PlainText
                color: tankState.stale ? Theme.grey : Theme.white
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
            }
            Text {
                objectName: "periodText"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: valueText.verticalCenter
                text: "-24hr"
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: Theme.fontFamily
                font.pixelSize: 10
            }
        }
    }
}
