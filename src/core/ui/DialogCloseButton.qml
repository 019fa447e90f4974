import QtQuick
import Brenvox

// The one close action of every "Close", "Cancel" and "OK" button: placed in the dialog's
// DialogActionRow, it closes the dialog holding it without a result.
DialogActionButton {
    text: "Close"
    onClicked: {
        for (let item = parent; item; item = item.parent) {
            if (typeof item.closeDialog === "function") {
                item.closeDialog()
                return
            }
        }
    }
}
