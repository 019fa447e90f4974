import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// Asks before a deletion request goes to support. "Request Deletion" answers {reason: text as typed};
// "Cancel" answers nothing. A new dialog, with an empty field, is made for each opening.
BvxDialog {
    id: dialog
    objectName: "accountDeletionDialog"

    title: "Delete Account"

    header: Label {
        objectName: "accountDeletionTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        font.family: Theme.titleFontFamily
        font.pixelSize: 20
        font.weight: Font.Medium
        color: Theme.black87
    }

    mainButton: requestButton
    dismissButton: cancelButton
    initialFocusItem: reason

    contentItem: DialogScrollBody {
        objectName: "accountDeletionScroller"
        implicitWidth: dialog.maximumContentWidth
        topPadding: 0
        // The reason's label floats above its outline.
        spacing: 16 + Theme.floatingLabelRoom

        Label {
            objectName: "accountDeletionMessage"
            width: parent.width
            text: "Are you sure you want to request account deletion? This will submit a request to our support team to remove your account and associated data. You will be contacted to confirm before any action is taken."
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Theme.black87
        }

        // An outlined field of three lines whose label moves onto the outline once it has focus or text.
        Item {
            id: field
            objectName: "accountDeletionReasonField"
            width: parent.width
            implicitHeight: reason.implicitHeight
            readonly property bool floated: reason.activeFocus || reason.length > 0

            Rectangle {
                objectName: "accountDeletionReasonOutline"
                anchors.fill: parent
                radius: 4
                color: "transparent"
                border.width: reason.activeFocus ? 2 : 1
                border.color: reason.activeFocus ? Theme.blue : Theme.grey
            }
            Label {
                objectName: "accountDeletionReasonLabel"
                text: "Reason (optional)"
                x: 12
                y: field.floated ? -height / 2 : 16
                leftPadding: 4
                rightPadding: 4
                font.pixelSize: field.floated ? 12 : 16
                color: reason.activeFocus ? Theme.blue : Theme.grey600
                background: Rectangle { color: Theme.white; visible: field.floated }
            }
            TextArea {
                id: reason
                objectName: "accountDeletionReason"
                anchors.left: parent.left
                anchors.right: parent.right
                wrapMode: TextEdit.Wrap
                font.pixelSize: 16
                leftPadding: 16
                rightPadding: 16
                topPadding: 16
                bottomPadding: 16
                // Three lines high whatever is typed.
                implicitHeight: topPadding + bottomPadding + 3 * fontMetrics.lineSpacing
                height: implicitHeight
                background: null
                // Tab and Shift+Tab leave the field instead of typing a tab.
                Keys.onTabPressed: event => {
                    nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }
                Keys.onBacktabPressed: event => {
                    nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    event.accepted = true
                }
                FontMetrics { id: fontMetrics; font: reason.font }
            }
        }
    }

    footer: DialogActionRow {
        DialogCloseButton {
            id: cancelButton
            objectName: "accountDeletionCancel"
            text: "Cancel"
        }
        DialogActionButton {
            id: requestButton
            objectName: "accountDeletionRequest"
            text: "Request Deletion"
            Material.foreground: Theme.red
            Material.accent: Theme.red
            onClicked: dialog.finish({ reason: reason.text })
        }
    }
}
