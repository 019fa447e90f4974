import QtQuick
import QtQuick.Controls
import Brenvox

// Where an edit dialog shows its save: a running bar while the service works, then, when the save was
// refused or failed, the reason in a red message bar. Placed under the dialog's title, so that it stays
// in view however the content is scrolled. The service's text is shown as typed, never as markup.
Column {
    id: status
    objectName: "dialogSaveStatus"

    required property DialogSaveProgress progress
    readonly property real innerWidth: width - leftPadding - rightPadding

    visible: progress.busy || progress.failureText !== ""
    topPadding: 12
    leftPadding: 24
    rightPadding: 24

    ProgressBar {
        objectName: "dialogSaveBusy"
        width: status.innerWidth
        indeterminate: true
        visible: status.progress.busy
    }

    Rectangle {
        objectName: "dialogSaveFailure"
        width: status.innerWidth
        height: failureText.implicitHeight + 24
        visible: status.progress.failureText !== ""
        color: Theme.red
        radius: 4

        Label {
            id: failureText
            objectName: "dialogSaveFailureText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: status.progress.failureText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.titleFontFamily
            font.pixelSize: 14
            color: Theme.white
        }
    }
}
