import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// The trend page (route "/trend"): the selected graph of the application's TrendBloc plotted over the
// page's period, the saved-graph drop-down, the period box, the legend grid and the chart.
Page {
    id: page
    objectName: "trendPage"

    readonly property alias controller: controller
    // 0 in tests, so the chart draws at once.
    property int chartAnimationMs: 1500
    readonly property bool loadingView: controller.state === TrendPageController.Unitialized

    background: Rectangle { color: page.loadingView ? Theme.black : Theme.white }

    TrendPageController { id: controller }

    header: BvxAppBar {
        objectName: "trendAppBar"
        titleObjectName: "trendTitle"
        title: page.loadingView ? "Brenvox Mobile HMI" : "Brenvox Mobile Trend Graphs"
        showsBackButton: true
        onBackClicked: NavigationService.pop()
    }

    // The loading view.
    Column {
        objectName: "trendLoadingView"
        visible: page.loadingView
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        spacing: 16
        BvxProgressRing {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.orange
            running: page.loadingView
        }
        Label {
            objectName: "trendLoadingText"
            width: Math.min(implicitWidth, page.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Loading Saved Trend Graphs... Please Wait"
            textFormat: Text.PlainText
            color: Theme.orange
            font.family: Theme.fontFamily
            font.pixelSize: 24
        }
    }

    ColumnLayout {
        objectName: "trendMainView"
        visible: !page.loadingView
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        RowLayout {
            objectName: "trendHeaderRow"
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                objectName: "trendNameGroup"
                visible: controller.state === TrendPageController.DataLoaded
                spacing: 8
                Label {
                    objectName: "trendGraphName"
                    text: controller.graphTitle
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 18
                    color: Theme.black87
                }
                RoundButtonGlyph {
                    objectName: "trendConfigureButton"
                    glyph: 0xf013
                    fill: Theme.orange
                    tip: "Configure series for this trend graph"
                    onClicked: controller.configure()
                }
                RoundButtonGlyph {
                    objectName: "trendSaveButton"
                    glyph: 0xf0c7
                    fill: Theme.green
                    tip: "Save this trend graph for future viewing"
                    onClicked: controller.save()
                }
            }

            Item { Layout.fillWidth: true }

            // Scaled down rather than cut when the row is narrow.
            Item {
                Layout.preferredWidth: dropDown.width * scale
                Layout.preferredHeight: dropDown.height * scale
                readonly property real scale: Math.min(1, Math.max(0.1, (page.width - 16) / dropDown.width))
                ComboBox {
                    id: dropDown
                    objectName: "trendSavedGraphs"
                    width: 260
                    height: 40
                    scale: parent.scale
                    transformOrigin: Item.TopLeft
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    model: controller.savedGraphNames
                    currentIndex: -1
                    displayText: currentIndex < 0 ? "Select saved graph to load." : currentText
                    // A dense outlined field rather than the style's raised box.
                    background: Rectangle {
                        color: "transparent"
                        radius: 4
                        border.width: dropDown.activeFocus ? 2 : 1
                        border.color: dropDown.activeFocus ? Theme.blue : Theme.grey500
                    }
                    // The style's entries would read a name as markup.
                    delegate: MenuItem {
                        id: entry
                        required property int index
                        required property string modelData
                        objectName: "trendSavedGraphEntry"
                        width: ListView.view.width
                        text: modelData
                        font: dropDown.font
                        highlighted: dropDown.highlightedIndex === index
                        hoverEnabled: dropDown.hoverEnabled
                        contentItem: Label {
                            text: entry.text
                            textFormat: Text.PlainText
                            font: entry.font
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            color: dropDown.currentIndex === entry.index ? Theme.blue : Theme.black87
                        }
                    }
                    onActivated: (index) => controller.pickSavedGraph(index)
                    // The list is read again after every save; no entry stays picked.
                    onModelChanged: currentIndex = -1
                }
            }
        }

        Label {
            objectName: "trendEmptyText"
            visible: controller.state === TrendPageController.Empty
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Please select graph from the dropdown list."
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }

        Flickable {
            id: scroller
            objectName: "trendScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: scrolled.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: scrolled
                width: scroller.width
                spacing: 8

                Rectangle {
                    objectName: "trendPeriodBox"
                    Layout.fillWidth: true
                    implicitHeight: period.implicitHeight + 16
                    color: Theme.grey600
                    border.color: Theme.orange
                    border.width: 2
                    radius: 4
                    Row {
                        id: period
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        spacing: 8
                        Label {
                            text: Glyphs.fontAwesome(0xf073)
                            font.family: Glyphs.fontAwesomeFamily
                            font.weight: Glyphs.fontAwesomeWeight(0xf073)
                            font.pixelSize: 14
                            color: Theme.white
                        }
                        Label {
                            objectName: "trendPeriodStart"
                            text: "Start: " + controller.periodStartText
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 10
                            font.bold: true
                            color: Theme.white
                        }
                        Label {
                            objectName: "trendPeriodEnd"
                            text: "End: " + controller.periodEndText
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 10
                            font.bold: true
                            color: Theme.white
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: picker.openWith(controller.pickerInitialStart(), controller.pickerInitialEnd())
                    }
                }

                Flow {
                    id: legendGrid
                    objectName: "trendLegend"
                    Layout.fillWidth: true
                    readonly property int span: controller.legendSpan(page.width)
                    Repeater {
                        model: controller.legend
                        delegate: Item {
                            required property bool empty
                            required property color cellColor
                            required property string channelName
                            objectName: "trendLegendCell"
                            width: Math.floor(legendGrid.width * legendGrid.span / 12)
                            height: 24
                            Row {
                                visible: !parent.empty
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                spacing: 6
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 12
                                    height: 12
                                    radius: 6
                                    color: cellColor
                                }
                                Label {
                                    objectName: "trendLegendName"
                                    width: parent.width - 18
                                    text: channelName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                }

                Item {
                    objectName: "trendChartArea"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(320, page.height - 220)

                    BvxProgressRing {
                        objectName: "trendChartSpinner"
                        anchors.centerIn: parent
                        visible: controller.state === TrendPageController.DataLoading
                        running: visible
                    }
                    Label {
                        objectName: "trendDeviceNotFound"
                        anchors.centerIn: parent
                        visible: controller.state === TrendPageController.DataLoaded
                                 && controller.chart.kind === TrendChartModel.DeviceNotFound
                        text: "Device not found"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                    }
                    Loader {
                        anchors.fill: parent
                        active: controller.state === TrendPageController.DataLoaded
                                && controller.chart.kind === TrendChartModel.Chart
                        sourceComponent: TrendChart {
                            model: controller.chart
                            animationMs: page.chartAnimationMs
                        }
                    }
                }
            }
        }
    }

    DateTimeRangePicker {
        id: picker
        onPicked: (start, end) => controller.applyPeriod(start, end)
    }

    component RoundButtonGlyph: RoundButton {
        id: button
        property int glyph
        property color fill
        property string tip
        implicitWidth: 32
        implicitHeight: 32
        padding: 0
        background: Rectangle { radius: width / 2; color: button.fill }
        contentItem: Label {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Glyphs.fontAwesome(button.glyph, true)
            font.family: Glyphs.fontAwesomeFamily
            font.weight: Glyphs.fontAwesomeWeight(button.glyph, true)
            font.pixelSize: 14
            color: Theme.white
        }
        ToolTip.visible: hovered
        ToolTip.text: tip
    }
}
