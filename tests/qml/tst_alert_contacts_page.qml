import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxContactsTest

// The alert contacts page and its dialogs in a real scene, over the shared stand-in, with the window's
// dialog host. The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 700

    TestCase {
        id: testCase
        name: "AlertContactsPage"
        when: windowShown

        readonly property string twoContacts:
            '[{"id": 301, "name": "Operations Desk", "email": "ops@example.com", "cell": "+15550100101", "accountId": 43, "userId": 7},'
            + ' {"id": 302, "name": "<b>Dana</b>", "email": null, "cell": "+15550100102", "accountId": 43, "userId": null}]'

        Component {
            id: pageComponent
            AlertContactsPage { width: root.width; height: root.height }
        }
        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }

        function cleanup() { ContactsTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openPage(contacts) {
            ContactsTest.reset(contacts, "[]")
            const host = createTemporaryObject(hostComponent, root)
            const page = createTemporaryObject(pageComponent, root)
            tryVerify(() => find(page, "alertContactsMainView").visible, 5000)
            return { host: host, page: page }
        }

        function tiles(page) {
            const list = find(page, "alertContactsList")
            waitForItemPolished(list)
            return Array.from(list.contentItem.children).filter(item => item.objectName === "alertContactTile")
                .sort((a, b) => a.index - b.index)
        }

        function openedDialog(host) {
            tryVerify(() => findChild(host, "alertContactDialog") !== null && findChild(host, "alertContactDialog").opened, 5000)
            return findChild(host, "alertContactDialog")
        }

        function type(dialog, field, text) {
            const input = find(find(dialog, field), "fieldInput")
            input.forceActiveFocus()
            input.selectAll()
            keySequence(StandardKey.Delete)
            for (const character of text)
                keyClick(character)
        }

        function test_tiles() {
            const page = openPage(twoContacts).page
            const shown = tiles(page)
            compare(shown.length, 2)
            const name = find(shown[1], "alertContactName")
            compare(name.text, "<b>Dana</b>")
            compare(name.textFormat, Text.PlainText)
            compare(name.font.family, "Overpass")
            compare(name.font.pixelSize, 20)
            const details = find(shown[1], "alertContactDetails")
            compare(details.text, "Email: null\nCell: +15550100102")
            compare(details.font.pixelSize, 13)
            compare(find(page, "alertContactsTitle").text, "Brenvox Alert Contacts")
            const add = find(page, "alertContactsAddButton")
            compare(add.width, 36)
            compare(add.ToolTip.text, "Add Alert Contact")
            compare(find(page, "alertContactsAddIcon").font.pixelSize, 20)
            verify(Qt.colorEqual(find(page, "alertContactsAddButtonBackground").color, Theme.red))
        }

        // Save sends what was typed, with the signed-in account and user, and the new contact shows last.
        function test_addDialogSave() {
            const opened = openPage(twoContacts)
            mouseClick(find(opened.page, "alertContactsAddButton"))
            const dialog = openedDialog(opened.host)
            compare(find(dialog, "alertContactTitle").text, "Add Alert Contact")
            compare(find(dialog, "alertContactTitle").font.pixelSize, 22)
            compare(find(find(dialog, "contactNameField"), "fieldLabel").text, "Contact Name")
            compare(find(find(dialog, "contactCellField"), "fieldLabel").text, "Contact Cell")
            compare(find(dialog, "contactEmailField").y - find(dialog, "contactNameField").y,
                    find(dialog, "contactNameField").height + 12)
            compare(dialog.closePolicy, Popup.NoAutoClose)
            type(dialog, "contactNameField", "Kim Ray")
            type(dialog, "contactCellField", "+1555")
            mouseClick(find(dialog, "alertContactSave"))
            tryVerify(() => !dialog.visible, 5000)
            tryVerify(() => tiles(opened.page).length === 3, 5000)
            compare(find(tiles(opened.page)[2], "alertContactName").text, "Kim Ray")
            compare(ContactsTest.requests().filter(line => line.startsWith("POST")),
                    ['POST mobile/alertcontacts {"id":0,"name":"Kim Ray","email":"","cell":"+1555","accountId":'
                     + ContactsTest.accountId + ',"userId":' + ContactsTest.userId + '}'])
        }

        // What was typed goes with the dialog: the tile keeps its texts and nothing is sent.
        function test_editDialogClose() {
            const opened = openPage(twoContacts)
            mouseClick(find(tiles(opened.page)[0], "alertContactSettingsButton"))
            const dialog = openedDialog(opened.host)
            compare(find(dialog, "alertContactTitle").text, "Edit Alert Contact")
            compare(find(find(dialog, "contactNameField"), "fieldInput").text, "Operations Desk")
            type(dialog, "contactNameField", "Changed")
            mouseClick(find(dialog, "alertContactClose"))
            tryVerify(() => !dialog.visible, 5000)
            wait(50)
            compare(find(tiles(opened.page)[0], "alertContactName").text, "Operations Desk")
            compare(ContactsTest.requests().filter(line => !line.startsWith("GET")), [])
        }

        // A failed load is shown as an error, not as an account without contacts; its retry asks again.
        function test_loadError() {
            ContactsTest.reset("[]", "[]")
            ContactsTest.answer("alerts", 500, '{"error": "down"}')
            const page = createTemporaryObject(pageComponent, root)
            const error = find(page, "alertContactsErrorView")
            tryVerify(() => error.visible, 5000)
            compare(error.title, "Brenvox Alert Contacts")
            verify(!find(page, "alertContactsMainView").visible)
            ContactsTest.answer("alerts", 200, '{"alertDefinitions": [], "alertContacts": ' + twoContacts + '}')
            mouseClick(find(error, "tryAgainButton"))
            tryVerify(() => find(page, "alertContactsMainView").visible, 5000)
            compare(tiles(page).length, 2)
        }
    }
}
