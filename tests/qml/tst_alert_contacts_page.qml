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

        // The add and the edit dialog, opened from the page, with new texts typed in; each saves with
        // one request to "write".
        function saveCases(extra) {
            const cases = [
                { tag: "add", open: page => find(page, "alertContactsAddButton"),
                  method: "POST", write: "mobile/alertcontacts", saved: "311" },
                { tag: "edit", open: page => find(tiles(page)[0], "alertContactSettingsButton"),
                  method: "PUT", write: "mobile/alertcontacts/301", saved: "{}" }
            ]
            if (!extra)
                return cases
            const rows = []
            for (const each of cases)
                for (const more of extra)
                    rows.push(Object.assign({}, each, more, { tag: each.tag + ", " + more.tag }))
            return rows
        }

        // Opens the page (which sets the default answers) and the dialog; answers are set afterwards.
        function openAndType(data) {
            const opened = openPage(twoContacts)
            mouseClick(data.open(opened.page))
            const dialog = openedDialog(opened.host)
            type(dialog, "contactNameField", "Kim Ray")
            type(dialog, "contactEmailField", "kim@example.com")
            type(dialog, "contactCellField", "+1555")
            return { host: opened.host, page: opened.page, dialog: dialog }
        }

        function writes() {
            return ContactsTest.requests().filter(line => !line.startsWith("GET"))
        }

        function tileNames(page) {
            return tiles(page).map(tile => find(tile, "alertContactName").text)
        }

        function fieldText(dialog, field) {
            return find(find(dialog, field), "fieldInput").text
        }

        // A refused or failed save keeps the dialog with the typed texts and the reason, and the list as
        // it was; a second Save then goes through, closes it, and the tile shows.
        function test_refusedSaveKeepsTheDialog_data() {
            return saveCases([
                { tag: "400 with errorMsg", status: 400, body: '{"errorMsg":"Name already in use"}' },
                { tag: "500", status: 500, body: '{}' }
            ])
        }
        function test_refusedSaveKeepsTheDialog(data) {
            const opened = openAndType(data)
            ContactsTest.answerWith(data.method, data.write, data.status, data.body)
            const dialog = opened.dialog
            mouseClick(find(dialog, "alertContactSave"))
            const failure = find(dialog, "dialogSaveFailureText")
            // A status outside 2xx reaches the write as the client's failure: its text form.
            tryCompare(failure, "text", "HTTP request failed [bad response]\nError: " + data.body, 5000)
            verify(failure.visible)
            verify(dialog.opened)
            compare(opened.host.openCount, 1)
            compare(fieldText(dialog, "contactNameField"), "Kim Ray")
            compare(fieldText(dialog, "contactEmailField"), "kim@example.com")
            compare(fieldText(dialog, "contactCellField"), "+1555")
            verify(find(dialog, "alertContactSave").enabled)
            verify(find(dialog, "alertContactClose").enabled)
            compare(tileNames(opened.page), ["Operations Desk", "<b>Dana</b>"])

            ContactsTest.answerWith(data.method, data.write, 200, data.saved)
            mouseClick(find(dialog, "alertContactSave"))
            tryCompare(opened.host, "openCount", 0, 5000)
            compare(writes().length, 2)
            const expected = data.tag.startsWith("add") ? ["Operations Desk", "<b>Dana</b>", "Kim Ray"]
                                                        : ["Kim Ray", "<b>Dana</b>"]
            tryVerify(() => JSON.stringify(tileNames(opened.page)) === JSON.stringify(expected), 5000)
            compare(find(tiles(opened.page)[expected.indexOf("Kim Ray")], "alertContactDetails").text,
                    "Email: kim@example.com\nCell: +1555")
        }

        function test_closeAfterAFailureSendsNothing_data() { return saveCases() }
        function test_closeAfterAFailureSendsNothing(data) {
            const opened = openAndType(data)
            ContactsTest.answerWith(data.method, data.write, 500, '{}')
            mouseClick(find(opened.dialog, "alertContactSave"))
            tryVerify(() => find(opened.dialog, "dialogSaveFailure").visible, 5000)
            mouseClick(find(opened.dialog, "alertContactClose"))
            tryCompare(opened.host, "openCount", 0, 5000)
            wait(50)
            compare(writes().length, 1)
            compare(tileNames(opened.page), ["Operations Desk", "<b>Dana</b>"])
        }

        // While the save runs the actions are disabled and a second press sends nothing.
        function test_saveActsOnce_data() { return saveCases() }
        function test_saveActsOnce(data) {
            const opened = openAndType(data)
            ContactsTest.answerWith(data.method, data.write, 200, data.saved, 300)
            const save = find(opened.dialog, "alertContactSave")
            mouseClick(save)
            tryVerify(() => !save.enabled)
            verify(find(opened.dialog, "dialogSaveBusy").visible)
            verify(!find(opened.dialog, "alertContactClose").enabled)
            mouseClick(save)
            opened.dialog.controller.save()
            tryCompare(opened.host, "openCount", 0, 5000)
            wait(50)
            compare(writes().length, 1)
            tryVerify(() => tileNames(opened.page).indexOf("Kim Ray") >= 0, 5000)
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
