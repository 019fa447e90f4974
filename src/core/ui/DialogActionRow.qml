import QtQuick
import QtQuick.Templates as T
import Brenvox

// The one action row of the app's dialogs, at the row's end as in a Material dialog. Its buttons stand,
// and take Tab, in the order declared: the order the dialog gives its actions, else the dismissing one
// first. BvxDialog hands it the dialog it closes.
Item {
    id: actionRow
    objectName: "dialogActionRow"

    default property alias buttons: row.data
    property T.Popup dialog: null

    function closeDialog() {
        if (dialog)
            dialog.close()
    }

    implicitWidth: row.implicitWidth + 16
    implicitHeight: Math.max(52, row.implicitHeight + 4)

    Row {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
