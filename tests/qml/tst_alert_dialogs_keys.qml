import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxAlertEditorsTest
import BrenvoxDeviceDialogsTest
import BrenvoxContactsTest

// The alert editors, their contact picker, the alert contact dialogs and the devices page's device,
// channel and snooze dialogs by keyboard and wheel, each opened as its page opens it, through the window's
// dialog host. The window is made low enough for each body to overflow. Enter and Escape are judged by
// what reaches the stand-in service, or, for the picker, by the editor below it.
Item {
    id: root
    width: 1280
    height: 700

    TestCase {
        id: testCase
        name: "AlertDialogsKeys"
        when: windowShown

        DialogKeyboardChecks { id: checks; testCase: testCase }

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        // The window's toasts stand above the dialogs, as in the app: the wheel must reach a dialog anyway.
        Component {
            id: toastHostComponent
            ToastHost {}
        }
        Component {
            id: contactsPageComponent
            AlertContactsPage { width: root.width; height: root.height }
        }

        readonly property string twoContacts:
            '[{"id": 301, "name": "Operations Desk", "email": "ops@example.com", "cell": "+15550100101", "accountId": 43, "userId": 7},'
            + ' {"id": 302, "name": "Dana Whitfield", "email": null, "cell": "+15550100102", "accountId": 43, "userId": null}]'

        property var host

        function init() {
            host = createTemporaryObject(hostComponent, root)
            createTemporaryObject(toastHostComponent, root)
        }
        function cleanup() {
            AlertEditorsTest.closeAll()
            tryCompare(host, "openCount", 0)
            ContactsTest.finish()
            root.height = 700
        }

        // Items of Repeaters are found only below their visual parent: the body, the action row.
        function find(dialog, name) {
            for (const part of [dialog.contentItem, dialog.footer, dialog.header]) {
                const item = part ? findChild(part, name) : null
                if (item !== null)
                    return item
            }
            const item = findChild(dialog, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function openedDialog(name, count) {
            tryCompare(host, "openCount", count === undefined ? 1 : count)
            const dialog = findChild(host, name)
            verify(dialog !== null, "no dialog " + name)
            tryVerify(() => dialog.opened)
            waitForItemPolished(dialog.contentItem)
            return dialog
        }

        function openContactDialog(edit) {
            ContactsTest.reset(twoContacts, "[]")
            ContactsTest.answerWith("PUT", "mobile/alertcontacts/301", 200, "{}")
            const page = createTemporaryObject(contactsPageComponent, root)
            const list = findChild(page, "alertContactsList")
            tryVerify(() => list !== null && list.visible && list.count === 2, 5000)
            waitForItemPolished(list)
            if (edit) {
                const tile = Array.from(list.contentItem.children).find(
                    item => item.objectName === "alertContactTile" && item.index === 0)
                mouseClick(findChild(tile, "alertContactSettingsButton"))
            } else {
                mouseClick(findChild(page, "alertContactsAddButton"))
            }
            return openedDialog("alertContactDialog")
        }

        function openEditor(tag, contacts) {
            AlertEditorsTest.reset()
            if (tag === "devices editor, new") {
                AlertEditorsTest.openDevicesNew()
                return openedDialog("devicesEditAlertDialog")
            }
            AlertEditorsTest.store("OnThreshold(16,>0.5,text)", 5, contacts === undefined ? [301] : contacts)
            if (tag === "devices editor, stored") {
                AlertEditorsTest.openDevicesStored()
                return openedDialog("devicesEditAlertDialog")
            }
            AlertEditorsTest.openAlertsStored()
            return openedDialog("alertsEditAlertDialog")
        }

        // The picker over the alerts page's editor of a definition without links, with a long list.
        function openPicker() {
            AlertEditorsTest.reset(40)
            AlertEditorsTest.store("OnThreshold(16,>0.5,text)", 5, [])
            AlertEditorsTest.openAlertsStored()
            const editor = openedDialog("alertsEditAlertDialog")
            mouseClick(find(find(editor, "alertsAlertContactsHeader"), "contactsAdd"))
            return { editor: editor, picker: openedDialog("addContactToAlertDialog", 2) }
        }

        function openDeviceDialog(opener, name) {
            DeviceDialogsTest.reset()
            DeviceDialogsTest[opener]()
            return openedDialog(name)
        }

        function open(tag) {
            switch (tag) {
            case "devices editor, new":
            case "devices editor, stored":
            case "alerts editor":
                return openEditor(tag)
            case "contact picker":
                return openPicker().picker
            case "device info":
                return openDeviceDialog("openDevice", "editDeviceInfoDialog")
            case "channel info":
                return openDeviceDialog("openChannel", "editChannelInfoDialog")
            case "snooze":
                return openDeviceDialog("openSnooze", "snoozeAlertsDialog")
            case "active snooze":
                return openDeviceDialog("openSnoozeActive", "snoozeActiveDialog")
            case "add contact":
                return openContactDialog(false)
            case "edit contact":
                return openContactDialog(true)
            }
            fail("no dialog " + tag)
        }

        // Each dialog in a window low enough for its body to overflow; what its main action sends.
        function rows() {
            return [
                { tag: "devices editor, new", height: 700, first: "devicesAlertName",
                  actions: ["devicesAlertClose", "devicesAlertSave"], sent: "POST mobile/alerts " },
                { tag: "devices editor, stored", height: 700, first: "devicesAlertName",
                  actions: ["devicesAlertClose", "devicesAlertSave"], sent: "PUT mobile/alerts/501 " },
                { tag: "alerts editor", height: 700, first: "alertsAlertName",
                  actions: ["alertsAlertClose", "alertsAlertSave"], sent: "PUT mobile/alerts/501 " },
                { tag: "contact picker", height: 700, first: "addContactRow_0",
                  actions: ["addContactClose", "addContactSelect"] },
                { tag: "device info", height: 340, first: "editDeviceName",
                  actions: ["editDeviceClose", "editDeviceSave"], sent: "PUT devices/301 " },
                { tag: "channel info", height: 250, first: "editChannelName",
                  actions: ["editChannelClose", "editChannelSave"], sent: "PUT mobile/channels " },
                { tag: "snooze", height: 300, first: "snoozeDuration",
                  actions: ["snoozeClose", "snoozeSave"], sent: "POST snooze-alerts/ " },
                { tag: "active snooze", height: 210, first: "snoozeActiveCancelSnooze",
                  actions: ["snoozeActiveCancelSnooze", "snoozeActiveClose"],
                  sent: "PUT snooze-alerts/cancel/88", question: true },
                { tag: "add contact", height: 340, first: "contactNameField",
                  actions: ["alertContactClose", "alertContactSave"], sent: "POST mobile/alertcontacts " },
                { tag: "edit contact", height: 340, first: "contactNameField",
                  actions: ["alertContactClose", "alertContactSave"], sent: "PUT mobile/alertcontacts/301 " }
            ]
        }

        // What has been sent besides the contact page's loads.
        function writes() {
            return AlertEditorsTest.requests().filter(line => !line.startsWith("GET "))
        }

        function test_focusOrderScrollAndActions_data() {
            return rows()
        }
        function test_focusOrderScrollAndActions(data) {
            root.height = data.height
            const dialog = open(data.tag)
            verify(checks.inside(checks.focused(dialog), find(dialog, data.first)),
                   "the focus opens on " + checks.describe(checks.focused(dialog)))
            checks.verifyActionOrder(dialog, data.actions)
            const chain = checks.tabChain(dialog)
            // A question opens on its main button, which stands first here too.
            compare(checks.describe(chain[0]), data.first)
            checks.verifyVisualOrder(dialog, chain)
            // The action row closes the chain, in its own order.
            compare(chain.slice(-2).map(item => item.objectName), data.actions)
            checks.verifyWheelScrolls(dialog)
            if (!data.question)
                checks.verifyTabRevealsTheLast(dialog, chain)
        }

        function test_enterDoesTheMainAction_data() {
            return rows()
        }
        // Enter from the opening focus, after a text typed where the dialog opens on a field.
        function test_enterDoesTheMainAction(data) {
            const dialog = open(data.tag)
            if (data.tag === "contact picker") {
                const editor = findChild(host, "alertsEditAlertDialog")
                keyClick(Qt.Key_Space)
                keyClick(Qt.Key_Return)
                tryCompare(host, "openCount", 1)
                const row = findChild(editor.contentItem, "alertsAlertContact_0")
                tryVerify(() => row !== null && findChild(row, "contactName").text === "Operations Desk")
                compare(writes(), [])
                return
            }
            if (data.tag === "add contact") {
                for (const character of "Kim")
                    keyClick(character)
            }
            keyClick(Qt.Key_Return)
            tryCompare(host, "openCount", 0)
            tryVerify(() => writes().length > 0)
            verify(writes()[0].startsWith(data.sent), writes()[0])
            if (data.tag === "add contact")
                compare(JSON.parse(writes()[0].substring(data.sent.length)).name, "Kim")
        }

        function test_escapeDoesTheDismissingAction_data() {
            return rows()
        }
        // Escape closes the dialog as its dismissing button does: nothing is sent, nothing is linked.
        function test_escapeDoesTheDismissingAction(data) {
            const dialog = open(data.tag)
            // A blank typed, a row chosen; a question's focused button is left alone.
            if (!data.question)
                keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Escape)
            if (data.tag === "contact picker") {
                tryCompare(host, "openCount", 1)
                const editor = findChild(host, "alertsEditAlertDialog")
                verify(editor.opened)
                verify(find(editor, "contactsEmpty").visible)
            } else {
                tryCompare(host, "openCount", 0)
            }
            wait(50)
            compare(writes(), [])
        }

        function editors() {
            return [ { tag: "devices", dialog: "devices editor, stored", prefix: "devicesAlert" },
                     { tag: "alerts", dialog: "alerts editor", prefix: "alertsAlert" } ]
        }

        function test_enterInTheMessageStartsALine_data() {
            return editors()
        }
        // The message keeps Enter for its lines, and Tab moves on from it instead of typing a tab.
        function test_enterInTheMessageStartsALine(data) {
            const dialog = open(data.dialog)
            const area = find(find(dialog, data.prefix + "Message"), "messageArea")
            area.forceActiveFocus()
            area.text = "Call"
            area.cursorPosition = 4
            keyClick(Qt.Key_Return)
            keyClick("x")
            compare(area.text, "Call\nx")
            keyClick(Qt.Key_Tab)
            compare(area.text, "Call\nx")
            compare(checks.focused(dialog), find(dialog, data.prefix + "Close"))
            wait(50)
            verify(dialog.opened)
            compare(writes(), [])
        }

        function test_openDropDownTakesEnterAndEscape_data() {
            return editors()
        }
        // While a drop-down's list is open, Enter picks its entry and Escape closes only the list.
        function test_openDropDownTakesEnterAndEscape(data) {
            const dialog = open(data.dialog)
            const box = find(find(dialog, data.prefix + "Delay"), "dropDownBox")
            box.forceActiveFocus(Qt.TabFocusReason)
            compare(box.currentIndex, 1)
            verify(find(box, "focusMark").visible)
            keyClick(Qt.Key_Space)
            tryVerify(() => box.popup.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !box.popup.visible)
            verify(dialog.opened)
            keyClick(Qt.Key_Space)
            tryVerify(() => box.popup.opened)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryVerify(() => !box.popup.visible)
            compare(box.currentIndex, 0)
            verify(!find(dialog, data.prefix + "Minutes").visible)
            wait(50)
            verify(dialog.opened)
            compare(writes(), [])
        }

        // A refused Save, the editor scrolled away from the refused fields: the first of them, top to
        // bottom, takes the focus and stands in view with its message, and stays there.
        function test_refusedSaveRevealsTheFirstRefusal_data() {
            return [
                { tag: "devices, low field, scrolled to the top", dialog: "devices editor, stored",
                  prefix: "devicesAlert", emptied: ["Hysteresis"], first: "Hysteresis", scroll: "top" },
                { tag: "devices, two fields, scrolled to the end", dialog: "devices editor, stored",
                  prefix: "devicesAlert", emptied: ["Bitmask", "Hysteresis"], first: "Bitmask", scroll: "end" },
                { tag: "alerts, low field, scrolled to the top", dialog: "alerts editor",
                  prefix: "alertsAlert", emptied: ["Threshold"], first: "Threshold", scroll: "top" },
                { tag: "alerts, two fields, scrolled to the end", dialog: "alerts editor",
                  prefix: "alertsAlert", emptied: ["Name", "Hysteresis"], first: "Name", scroll: "end" }
            ]
        }
        function test_refusedSaveRevealsTheFirstRefusal(data) {
            const dialog = open(data.dialog)
            const body = dialog.contentItem
            for (const name of data.emptied)
                find(dialog, data.prefix + name).text = ""
            body.contentY = data.scroll === "top" ? 0 : body.contentHeight - body.height
            const first = find(dialog, data.prefix + data.first)
            const before = first.mapToItem(body, 0, 0).y
            verify(before + first.height < 0 || before > body.height, "already in view at " + before)
            mouseClick(find(dialog, data.prefix + "Save"))
            verify(first.hasError)
            // Past the relayout that the messages bring.
            waitForItemPolished(body)
            wait(100)
            checks.verifyInView(body, find(first, "fieldError"))
            verify(checks.inside(checks.focused(dialog), first), checks.describe(checks.focused(dialog)))
            verify(dialog.opened)
            compare(writes(), [])
        }

        function test_pickedContactKeepsTheScrollPosition_data() {
            return editors()
        }
        // The plus button, scrolled to the top of the view, opens the picker; the contact picked shows
        // under it and the editor stays where it was.
        function test_pickedContactKeepsTheScrollPosition(data) {
            const dialog = open(data.dialog)
            const body = dialog.contentItem
            const plus = find(find(dialog, data.prefix + "ContactsHeader"), "contactsAdd")
            body.contentY = plus.mapToItem(body.contentItem, 0, 0).y - 30
            const scrolled = body.contentY
            verify(scrolled > 0)
            mouseClick(plus)
            const picker = openedDialog("addContactToAlertDialog", 2)
            mouseClick(find(picker, "addContactRow_0"))
            mouseClick(find(picker, "addContactSelect"))
            tryCompare(host, "openCount", 1)
            const row = findChild(body, data.prefix + "Contact_1")
            tryVerify(() => row !== null && findChild(row, "contactName").text === "Dana Whitfield")
            waitForItemPolished(body)
            wait(100)
            compare(body.contentY, scrolled, "scrolled to " + body.contentY + " from " + scrolled)
            checks.verifyInView(body, plus)
        }
    }
}
