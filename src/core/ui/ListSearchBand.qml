import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brenvox

// The 48 px band under a list page's app bar: a 40 px light grey box with a borderless search field, a
// search button that only takes the focus away and a clear button that empties the field. Typing,
// submitting and clearing emit searched with the field's text. Its items are named after namePrefix
// ("alerts": alertsSearchField, alertsSearchButton, alertsClearButton).
Item {
    id: band

    property string namePrefix: "list"
    readonly property alias text: field.text

    signal searched(string text)

    objectName: namePrefix + "SearchBand"
    height: 48

    Rectangle {
        objectName: band.namePrefix + "SearchBox"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        radius: 5
        color: "#F5F5F5"
        RowLayout {
            anchors.fill: parent
            spacing: 0
            BvxIconButton {
                objectName: band.namePrefix + "SearchButton"
                Layout.preferredWidth: 40
                Layout.fillHeight: true
                glyph: "search"
                font.pixelSize: 22
                onClicked: field.focus = false
            }
            TextField {
                id: field
                objectName: band.namePrefix + "SearchField"
                Layout.fillWidth: true
                Layout.fillHeight: true
                placeholderText: "Search..."
                background: null
                font.family: Theme.fontFamily
                onTextEdited: band.searched(text)
                onAccepted: band.searched(text)
            }
            BvxIconButton {
                objectName: band.namePrefix + "ClearButton"
                Layout.preferredWidth: 40
                Layout.fillHeight: true
                glyph: "clear"
                font.pixelSize: 22
                onClicked: {
                    field.clear()
                    band.searched("")
                }
            }
        }
    }
}
