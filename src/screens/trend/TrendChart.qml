import QtQuick
import QtCharts
import Brenvox

// The multi-axis chart of the trend page: a time axis below, a value axis per series (the first two on
// the left, the others on the right), a line per sample entry split at points it cannot draw. Wheel,
// pinch, double tap and drag move only the time axis; a long press shows the trackball.
ChartView {
    id: chart
    objectName: "trendChart"

    required property TrendChartModel model
    property int animationMs: 1500

    // The series of each line (its runs), and the value axes made for them.
    property var lineSeries: []
    property var valueAxes: []
    // The trackball: shown while a long press holds, at the time under the pointer.
    property bool trackballShown: false
    property real trackballX: 0
    property var trackballSamples: []

    legend.visible: false
    antialiasing: true
    backgroundRoundness: 0
    margins { left: 4; right: 4; top: 8; bottom: 4 }
    animationOptions: animationMs > 0 ? ChartView.SeriesAnimations : ChartView.NoAnimation
    animationDuration: Math.max(animationMs, 1)

    DateTimeAxis {
        id: timeAxis
        objectName: "trendTimeAxis"
        min: chart.model.timeMin
        max: chart.model.timeMax
        format: chart.model.timeLabelFormat
        labelsFont.family: Theme.fontFamily
        labelsFont.pixelSize: 10
    }

    Component {
        id: axisComponent
        ValueAxis {
            labelsFont.family: Theme.fontFamily
            labelsFont.pixelSize: 10
            titleFont.family: Theme.fontFamily
            titleFont.pixelSize: 10
        }
    }

    function rebuild() {
        trackballShown = false
        removeAllSeries()
        for (const old of valueAxes)
            old.destroy()
        const made = []
        const axes = {}
        for (const spec of model.axes) {
            const axis = axisComponent.createObject(chart, {
                titleText: spec.title, min: spec.min, max: spec.max
            })
            if (spec.labelFormat !== "")
                axis.labelFormat = spec.labelFormat
            made.push({ axis: axis, rightSide: spec.rightSide })
            // Two series of one channel give two axes of one name; lines bind to the first.
            if (axes[spec.name] === undefined)
                axes[spec.name] = made[made.length - 1]
        }
        const created = []
        const lines = model.lines
        for (let index = 0; index < lines.length; ++index) {
            const line = lines[index]
            const bound = axes[line.axisName]
            bound.used = true
            const runs = []
            for (let run = 0; run < line.runs; ++run) {
                const series = createSeries(ChartView.SeriesTypeLine, line.name, timeAxis, bound.axis)
                model.placeAxis(series, bound.axis, bound.rightSide)
                series.color = line.color
                series.width = 2
                series.pointsVisible = false
                series.pointLabelsVisible = false
                model.fillRun(series, index, run)
                runs.push(series)
            }
            created.push(runs)
        }
        // A chart shows only the axes of its series: an axis no line binds to stands on an empty one.
        for (const spare of made) {
            if (spare.used)
                continue
            const holder = createSeries(ChartView.SeriesTypeLine, "", timeAxis, spare.axis)
            model.placeAxis(holder, spare.axis, spare.rightSide)
        }
        valueAxes = made.map(entry => entry.axis)
        lineSeries = created
    }

    Connections {
        target: chart.model
        function onRevisionChanged() { chart.rebuild() }
    }
    Component.onCompleted: rebuild()

    function timeAt(x) {
        const area = chart.plotArea
        const fraction = area.width > 0 ? (x - area.x) / area.width : 0
        return chart.model.timeMin.getTime() + fraction * (chart.model.timeMax.getTime() - chart.model.timeMin.getTime())
    }

    function showTrackball(x) {
        const time = timeAt(x)
        const samples = chart.model.nearestSamples(time)
        const placed = []
        for (const sample of samples) {
            const series = chart.lineSeries[sample.line][0]
            const position = chart.mapToPosition(Qt.point(sample.x, sample.y), series)
            placed.push({ x: position.x, y: position.y, text: sample.text, color: sample.color })
        }
        trackballX = x
        trackballSamples = placed
        trackballShown = true
    }

    Rectangle {
        objectName: "trackballLine"
        visible: chart.trackballShown
        x: chart.trackballX
        y: chart.plotArea.y
        width: 1
        height: chart.plotArea.height
        color: Theme.grey600
    }

    Repeater {
        model: chart.trackballShown ? chart.trackballSamples : []
        delegate: Rectangle {
            objectName: "trackballTooltip"
            required property var modelData
            x: Math.min(modelData.x + 8, chart.width - width)
            y: Math.max(0, modelData.y - height - 4)
            width: tip.implicitWidth + 12
            height: tip.implicitHeight + 8
            radius: 4
            color: "#DD333333"
            border.color: modelData.color
            Text {
                id: tip
                anchors.centerIn: parent
                text: parent.modelData.text
                textFormat: Text.PlainText
                color: Theme.white
                font.family: Theme.fontFamily
                font.pixelSize: 10
            }
        }
    }

    MouseArea {
        id: pointer
        objectName: "trendChartPointer"
        anchors.fill: parent
        property real lastX: 0
        property bool panning: false
        pressAndHoldInterval: 500
        onPressed: (mouse) => { lastX = mouse.x; panning = false }
        onPressAndHold: (mouse) => chart.showTrackball(mouse.x)
        onPositionChanged: (mouse) => {
            if (chart.trackballShown) {
                chart.showTrackball(mouse.x)
                return
            }
            const area = chart.plotArea
            if (area.width <= 0)
                return
            panning = true
            chart.model.panTime((mouse.x - lastX) / area.width)
            lastX = mouse.x
        }
        onReleased: chart.trackballShown = false
        onDoubleClicked: (mouse) => chart.model.zoomInAt((mouse.x - chart.plotArea.x) / chart.plotArea.width)
        onWheel: (wheel) => {
            const area = chart.plotArea
            if (area.width <= 0 || wheel.angleDelta.y === 0)
                return
            chart.model.zoomTime(Math.pow(1.0015, wheel.angleDelta.y), (wheel.x - area.x) / area.width)
        }
    }

    PinchHandler {
        target: null
        property real lastScale: 1
        onActiveChanged: lastScale = 1
        onActiveScaleChanged: {
            const area = chart.plotArea
            chart.model.zoomTime(activeScale / lastScale, (centroid.position.x - area.x) / area.width)
            lastScale = activeScale
        }
    }
}
