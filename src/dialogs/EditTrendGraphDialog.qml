import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// Renames the trend graph and chooses its series, on the controller's copy; "Save" writes back, "Close"
// drops the copy. Only these two buttons close it.
BvxDialog {
    id: dialog
    objectName: "editTrendGraphDialog"

    required property EditTrendGraphDialogController controller

    title: "Edit Trend Graph"

    header: Label {
        objectName: "editTrendGraphTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.fontFamily
        font.pixelSize: 22
        color: Theme.black
    }

    component RoleBox: ColumnLayout {
        id: roleBox
        property string label
        property string hint
        property alias box: combo
        spacing: 4
        Label {
            text: roleBox.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.grey600
        }
        ComboBox {
            id: combo
            objectName: "roleBox"
            Layout.fillWidth: true
            model: dialog.controller.roleNames
            displayText: currentIndex < 0 ? roleBox.hint : currentText
        }
    }

    contentItem: Flickable {
        objectName: "editTrendGraphScroller"
        implicitWidth: Math.min(440, dialog.maximumContentWidth)
        implicitHeight: content.implicitHeight
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            objectName: "editTrendGraphContent"
            width: parent.width
            spacing: 12

            BvxOutlinedTextField {
                objectName: "graphNameField"
                Layout.fillWidth: true
                Layout.topMargin: 8
                label: "Graph Name"
                hint: "Enter a descriptive name for this graph configuration."
                text: dialog.controller.name
                onTextChanged: dialog.controller.name = text
            }

            RoleBox {
                objectName: "viewRole"
                Layout.fillWidth: true
                label: "View Role"
                hint: "Role for viewing this graph."
                box.currentIndex: dialog.controller.viewRoleIndex
                box.onActivated: index => dialog.controller.viewRoleIndex = index
            }
            RoleBox {
                objectName: "editRole"
                Layout.fillWidth: true
                label: "Edit Role"
                hint: "Role for editing this graph."
                box.currentIndex: dialog.controller.editRoleIndex
                box.onActivated: index => dialog.controller.editRoleIndex = index
            }

            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "seriesHeading"
                    text: "Series Included In Graph"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                }
                ToolButton {
                    objectName: "addSeriesButton"
                    visible: dialog.controller.addShown
                    enabled: dialog.controller.addEnabled
                    text: Glyphs.fontAwesome(0x2B, true)
                    font.family: Glyphs.fontAwesomeFamily
                    font.weight: Glyphs.fontAwesomeWeight(0x2B, true)
                    font.pixelSize: 16
                    onClicked: dialog.controller.addSeries()
                }
                Item { Layout.fillWidth: true }
            }

            Repeater {
                model: dialog.controller.series

                ColumnLayout {
                    id: row
                    required property int index
                    required property string title
                    required property bool expanded
                    required property TrendSeriesEditState editor

                    objectName: "seriesRow" + index
                    Layout.fillWidth: true
                    spacing: 0

                    ItemDelegate {
                        objectName: "seriesRowHeader"
                        Layout.fillWidth: true
                        onClicked: dialog.controller.series.setExpanded(row.index, !row.expanded)
                        contentItem: RowLayout {
                            Label {
                                objectName: "seriesRowTitle"
                                Layout.fillWidth: true
                                text: row.title
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: 16
                            }
                            ToolButton {
                                objectName: "deleteSeriesButton"
                                visible: dialog.controller.deleteShown
                                text: Glyphs.fontAwesome(0x58, true)
                                font.family: Glyphs.fontAwesomeFamily
                                font.weight: Glyphs.fontAwesomeWeight(0x58, true)
                                font.pixelSize: 16
                                onClicked: dialog.controller.deleteSeries(row.index)
                                // Its own tip, not the shared attached one: the button goes with its row.
                                ToolTip {
                                    objectName: "deleteSeriesTip"
                                    text: "Delete this series"
                                    visible: parent.hovered
                                    delay: 500
                                }
                            }
                            Label {
                                text: Glyphs.material(row.expanded ? "expand_less" : "expand_more")
                                font.family: Glyphs.materialFamily
                                font.pixelSize: 24
                                color: Theme.grey600
                            }
                        }
                    }

                    Loader {
                        objectName: "seriesEditorLoader"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        active: row.expanded
                        visible: active
                        sourceComponent: TrendSeriesEdit {
                            objectName: "trendSeriesEdit"
                            seriesState: row.editor
                        }
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        // "Close" before "Save" on every platform: the Windows order puts the apply role after reject.
        buttonLayout: DialogButtonBox.WinLayout
        DialogCloseButton {
            objectName: "editTrendGraphClose"
            text: "Close"
        }
        Button {
            objectName: "editTrendGraphSave"
            text: "Save"
            flat: true
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.blue
            // Not the accept role: the write-back runs before the close.
            DialogButtonBox.buttonRole: DialogButtonBox.ApplyRole
            onClicked: {
                dialog.controller.save()
                dialog.close()
            }
        }
    }
}
