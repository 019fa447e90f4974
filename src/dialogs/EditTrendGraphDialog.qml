import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// Renames the trend graph and chooses its series, on the controller's copy; "Save" (Enter) writes back,
// "Close" (Escape) drops the copy. Only these two buttons close it.
BvxDialog {
    id: dialog
    objectName: "editTrendGraphDialog"

    required property EditTrendGraphDialogController controller

    title: "Edit Trend Graph"
    Material.accent: Theme.blue

    mainButton: saveButton
    dismissButton: closeButton
    initialFocusItem: graphNameField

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

    // The blue frame of a control that has the keyboard focus.
    component FocusFrame: Rectangle {
        property Item target
        objectName: "focusMark"
        anchors.fill: parent
        visible: target !== null && target.visualFocus
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.blue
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
            FocusFrame { target: combo }
        }
    }

    contentItem: DialogScrollBody {
        objectName: "editTrendGraphScroller"
        implicitWidth: Math.min(440, dialog.maximumContentWidth)

        BvxOutlinedTextField {
            id: graphNameField
            objectName: "graphNameField"
            width: parent.width
            label: "Graph Name"
            hint: "Enter a descriptive name for this graph configuration."
            text: dialog.controller.name
            onTextChanged: dialog.controller.name = text
        }

        RoleBox {
            objectName: "viewRole"
            width: parent.width
            label: "View Role"
            hint: "Role for viewing this graph."
            box.currentIndex: dialog.controller.viewRoleIndex
            box.onActivated: index => dialog.controller.viewRoleIndex = index
        }
        RoleBox {
            objectName: "editRole"
            width: parent.width
            label: "Edit Role"
            hint: "Role for editing this graph."
            box.currentIndex: dialog.controller.editRoleIndex
            box.onActivated: index => dialog.controller.editRoleIndex = index
        }

        RowLayout {
            width: parent.width
            Label {
                objectName: "seriesHeading"
                text: "Series Included In Graph"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }
            ToolButton {
                id: addButton
                objectName: "addSeriesButton"
                visible: dialog.controller.addShown
                enabled: dialog.controller.addEnabled
                text: Glyphs.fontAwesome(0x2B, true)
                font.family: Glyphs.fontAwesomeFamily
                font.weight: Glyphs.fontAwesomeWeight(0x2B, true)
                font.pixelSize: 16
                onClicked: dialog.controller.addSeries()
                FocusFrame { target: addButton }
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
                width: parent.width
                spacing: 0

                ItemDelegate {
                    id: rowHeader
                    objectName: "seriesRowHeader"
                    Layout.fillWidth: true
                    // Tab reaches it, so the row opens from the keyboard too.
                    focusPolicy: Qt.StrongFocus
                    onClicked: dialog.controller.series.setExpanded(row.index, !row.expanded)
                    FocusFrame { target: rowHeader }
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
                            id: deleteButton
                            objectName: "deleteSeriesButton"
                            visible: dialog.controller.deleteShown
                            text: Glyphs.fontAwesome(0x58, true)
                            font.family: Glyphs.fontAwesomeFamily
                            font.weight: Glyphs.fontAwesomeWeight(0x58, true)
                            font.pixelSize: 16
                            onClicked: {
                                // The row goes with the focus: the plus button, shown again, takes it.
                                const hadFocus = activeFocus
                                dialog.controller.deleteSeries(row.index)
                                if (hadFocus)
                                    addButton.forceActiveFocus(Qt.TabFocusReason)
                            }
                            FocusFrame { target: deleteButton }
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

    footer: DialogActionRow {
        DialogCloseButton {
            id: closeButton
            objectName: "editTrendGraphClose"
            text: "Close"
        }
        DialogActionButton {
            id: saveButton
            objectName: "editTrendGraphSave"
            text: "Save"
            onClicked: {
                dialog.controller.save()
                dialog.close()
            }
        }
    }
}
