import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxAlertEditorsTest
import BrenvoxHmiWidgetTest

// Both alert editors and their contact picker as their functions open them through the window's dialog
// host, over real state holders whose saves reach the shared stand-in.
Item {
    id: root
    width: 900
    height: 1500

    TestCase {
        name: "AlertEditors"
        when: windowShown

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }

        property var host

        function init() {
            AlertEditorsTest.reset()
            host = createTemporaryObject(hostComponent, root)
        }
        function cleanup() {
            AlertEditorsTest.closeAll()
            tryCompare(host, "openCount", 0)
        }

        // A dialog's delegates have no object parent: they are found through its content item.
        function search(parentItem, name) {
            const item = findChild(parentItem, name)
            if (item === null && parentItem.contentItem !== undefined && parentItem.children === undefined)
                return findChild(parentItem.contentItem, name)
            return item
        }
        function find(parentItem, name) {
            const item = search(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function open(opener, name) {
            const before = host.openCount
            opener()
            compare(host.openCount, before + 1)
            const dialog = find(host, name)
            tryVerify(() => dialog.opened)
            return dialog
        }

        function openDevices(action, minutes, contacts) {
            AlertEditorsTest.store(action, minutes, contacts)
            return open(AlertEditorsTest.openDevicesStored, "devicesEditAlertDialog")
        }
        function openAlerts(action, minutes, contacts) {
            AlertEditorsTest.store(action, minutes, contacts)
            return open(AlertEditorsTest.openAlertsStored, "alertsEditAlertDialog")
        }

        function input(field) {
            return find(field, "fieldInput")
        }

        // Types as a user does, after clearing the field; returns what the field then holds.
        function typeInto(field, text) {
            const box = input(field)
            box.forceActiveFocus()
            box.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
            return box.text
        }

        function press(item, name) {
            const target = name === undefined ? item : find(item, name)
            verify(target.visible, "hidden: " + target.objectName)
            mouseClick(target)
        }

        // A drop-down moved by the keyboard, which reports the entry as activated.
        function choose(dropDown, index) {
            const box = find(dropDown, "dropDownBox")
            box.forceActiveFocus()
            while (box.currentIndex < index)
                keyClick(Qt.Key_Down)
            while (box.currentIndex > index)
                keyClick(Qt.Key_Up)
            compare(box.currentIndex, index)
        }

        function rowNames(dialog, prefix) {
            const names = []
            for (let row = 0; ; ++row) {
                const item = search(dialog, prefix + row)
                if (item === null)
                    return names
                names.push(find(item, "contactName").text)
            }
        }

        // The contact rows, once the ones of an earlier list are gone.
        function compareRows(dialog, prefix, expected) {
            tryVerify(() => JSON.stringify(rowNames(dialog, prefix)) === JSON.stringify(expected), 3000,
                      JSON.stringify(rowNames(dialog, prefix)))
        }

        // The requests of a save once all have gone, so that none reaches the next test.
        function savedRequests(count) {
            tryVerify(() => AlertEditorsTest.requests().length >= count && AlertEditorsTest.settled())
            return AlertEditorsTest.requests()
        }

        function picture(name) {
            if (HmiWidgetTest.screenshotFolder !== "")
                verify(AlertEditorsTest.saveWindowPicture(root, HmiWidgetTest.screenshotPath(name)))
        }

        // The error label stands right under its field's box and says the message.
        function compareRefusal(field, message) {
            compare(field.errorText, message)
            const label = find(field, "fieldError")
            verify(label.visible)
            compare(label.text, message)
            verify(label.mapToItem(root, 0, 0).y >= input(field).mapToItem(root, 0, input(field).height).y)
        }

        function test_devicesNewDefinitionAsOpened() {
            const dialog = open(AlertEditorsTest.openDevicesNew, "devicesEditAlertDialog")
            const title = find(dialog, "devicesAlertTitle")
            compare(title.text, "Add Alert Configuration")
            compare(title.font.family, "Montserrat")
            compare(title.font.pixelSize, 22)
            verify(!find(dialog, "devicesAlertNotice").visible)
            const fields = [
                ["devicesAlertName", "Alert Name", "Enter a descriptive name for this Alert configuration.", ""],
                ["devicesAlertBitmask", "Bitmask", "Alert Bitmask Value", "65535"],
                ["devicesAlertMinutes", "Time Threshold", "Time before Alert Triggers", "30"],
                ["devicesAlertThreshold", "Value Threshold", "Alert Trigger Value", "0.0"],
                ["devicesAlertHysteresis", "Hysteresis", "Hysteresis", "0.0"]
            ]
            for (const [name, label, hint, text] of fields) {
                const field = find(dialog, name)
                verify(field.visible, name)
                compare(field.label, label)
                compare(field.hint, hint)
                compare(field.text, text)
            }
            const pairs = [
                ["devicesAlertEnabled", "Enabled?", "Yes", "No", true, false],
                ["devicesAlertFlags", "Send Alert Via:", "Text", "Email", true, true],
                ["devicesAlertKind", "Trigger On", "OnInactivity", "OnThreshold", false, true],
                ["devicesAlertComparison", "If value is...", "Greater than", "Less than", true, false]
            ]
            for (const [name, heading, first, second, firstOn, secondOn] of pairs) {
                const pair = find(dialog, name)
                compare(pair.heading, heading)
                compare(find(pair, "pairFirst").text, first)
                compare(find(pair, "pairSecond").text, second)
                compare(find(pair, "pairFirst").checked, firstOn, name)
                compare(find(pair, "pairSecond").checked, secondOn, name)
            }
            const repeat = find(dialog, "devicesAlertRepeat")
            compare(repeat.heading, "Repeat Notifications?")
            compare(find(repeat, "dropDownBox").currentText, "Once")
            compare(find(repeat, "dropDownBox").model, ["Once", "Every 5 Minutes", "Every 30 Minutes"])
            const delay = find(dialog, "devicesAlertDelay")
            compare(delay.heading, "Alert Trigger Delay")
            compare(find(delay, "dropDownBox").currentText, "Time Threshold...")
            compare(find(find(dialog, "devicesAlertContactsHeader"), "contactsHeading").text, "Alert Contacts")
            compareRows(dialog, "devicesAlertContact_", [])
            const message = find(dialog, "devicesAlertMessage")
            compare(message.heading, "Alert Notification Message:")
            compare(message.text, "%devname% %val% %timestamp%")
            picture("devices_alert_editor_new")
            // Saved at once: the new definition as the tile made it, its trigger in number form.
            press(dialog, "devicesAlertSave")
            tryCompare(host, "openCount", 0)
            const sent = savedRequests(1)[0]
            verify(sent.startsWith("POST mobile/alerts "), sent)
            const body = JSON.parse(sent.substring("POST mobile/alerts ".length))
            compare(body.alertDefinition.action, "OnThreshold(0.0,>0.0,text,email)")
            compare(body.alertDefinition.timeThreshold, 30)
            compare(body.alertDefinition.repeat, 0)
            compare(body.alertDefinition.bitmask, 65535)
            compare(body.alertContacts, [])
            compare([body.accountId, body.deviceId, body.channelId, body.locationId], [42, 101, 2, 1])
        }

        // The minutes field follows the delay and the threshold block the kind, their texts kept while
        // hidden; every control stays enabled.
        function test_fieldsShownByDelayAndKind_data() {
            return [
                { tag: "devices", open: () => openDevices("OnThreshold(16,>0.5,text)", 5, []), prefix: "devicesAlert" },
                { tag: "alerts", open: () => openAlerts("OnThreshold(16,>0.5,text)", 5, []), prefix: "alertsAlert" }
            ]
        }
        function test_fieldsShownByDelayAndKind(data) {
            const dialog = data.open()
            const minutes = find(dialog, data.prefix + "Minutes")
            const block = find(dialog, data.prefix + "ThresholdBlock")
            const kind = find(dialog, data.prefix + "Kind")
            verify(minutes.visible)
            verify(block.visible)
            compare(minutes.text, "5")
            compare(find(dialog, data.prefix + "Threshold").text, "16.0")
            choose(find(dialog, data.prefix + "Delay"), 0)
            verify(!minutes.visible)
            press(kind, "pairFirst")
            verify(!block.visible)
            verify(find(kind, "pairFirst").checked)
            verify(!find(kind, "pairSecond").checked)
            if (data.tag === "alerts")
                picture("alerts_alert_editor_inactivity_immediately")
            choose(find(dialog, data.prefix + "Delay"), 1)
            verify(minutes.visible)
            compare(minutes.text, "5")
            press(kind, "pairSecond")
            verify(block.visible)
            compare(find(dialog, data.prefix + "Threshold").text, "16.0")
            for (const name of ["Name", "Bitmask", "Minutes", "Threshold", "Hysteresis"])
                verify(find(dialog, data.prefix + name).input.enabled, name)
        }

        // A stored inactivity trigger opens with the block hidden and its fields empty.
        function test_inactivityOpensWithTheBlockHidden() {
            const dialog = openDevices("OnInactivity(email)", 0, [])
            compare(find(dialog, "devicesAlertTitle").text, "Edit Alert Configuration")
            verify(!find(dialog, "devicesAlertThresholdBlock").visible)
            verify(!find(dialog, "devicesAlertMinutes").visible)
            const flags = find(dialog, "devicesAlertFlags")
            verify(!find(flags, "pairFirst").checked)
            verify(find(flags, "pairSecond").checked)
            picture("devices_alert_editor_inactivity")
            press(find(dialog, "devicesAlertKind"), "pairSecond")
            compare(find(dialog, "devicesAlertThreshold").text, "")
            compare(find(dialog, "devicesAlertHysteresis").text, "")
        }

        // A refused Save keeps the dialog open, posts nothing and says why under the field; typing there
        // clears the message.
        function test_refusedFieldShowsItsMessage_data() {
            return [
                { tag: "devices bitmask empty", twin: "devices", field: "Bitmask", text: "",
                  message: "Please specify Alert Bitmask Value" },
                { tag: "devices minutes empty", twin: "devices", field: "Minutes", text: "",
                  message: "Please specify Alert Trigger Delay" },
                { tag: "devices minutes not whole", twin: "devices", field: "Minutes", text: "1.5",
                  message: "Time Threshold must be an integer" },
                { tag: "devices threshold nan", twin: "devices", field: "Threshold", text: "nan",
                  message: "Threshold must be numeric" },
                { tag: "devices hysteresis word", twin: "devices", field: "Hysteresis", text: "abc",
                  message: "Hysteresis must be numeric" },
                { tag: "devices threshold empty", twin: "devices", field: "Threshold", text: "",
                  message: "Please specify Alert Trigger Value" },
                { tag: "alerts blank name", twin: "alerts", field: "Name", text: "   ",
                  message: "Please specify Alert Name" },
                { tag: "alerts minutes empty", twin: "alerts", field: "Minutes", text: "",
                  message: "Please specify Alert Trigger Delay In Minutes" },
                { tag: "alerts bitmask empty", twin: "alerts", field: "Bitmask", text: "",
                  message: "Please specify Alert Bitmask Value" },
                { tag: "alerts threshold point", twin: "alerts", field: "Threshold", text: ".",
                  message: "Threshold must be numeric" },
                { tag: "alerts hysteresis empty", twin: "alerts", field: "Hysteresis", text: "",
                  message: "Please specify Alert Trigger Hysteresis" }
            ]
        }
        function test_refusedFieldShowsItsMessage(data) {
            const dialog = data.twin === "devices" ? openDevices("OnThreshold(16,>0.5)", 5, [301])
                                                   : openAlerts("OnThreshold(16,>0.5)", 5, [301])
            const prefix = data.twin + "Alert"
            const field = find(dialog, prefix + data.field)
            compare(typeInto(field, data.text), data.text)
            press(dialog, prefix + "Save")
            wait(50)
            verify(dialog.opened)
            compare(host.openCount, 1)
            compareRefusal(field, data.message)
            compare(AlertEditorsTest.requests(), [])
            if (data.tag === "alerts blank name")
                picture("alerts_alert_editor_refused")
            input(field).forceActiveFocus()
            keyClick("7")
            compare(field.errorText, "")
            verify(!find(field, "fieldError").visible)
        }

        // "Bitmask" takes digits only; the devices page's other fields take any text.
        function test_devicesOnlyBitmaskFiltersTyping() {
            const dialog = openDevices("OnThreshold(16,>0.5)", 5, [])
            const bitmask = find(dialog, "devicesAlertBitmask")
            compare(bitmask.text, "255")
            input(bitmask).forceActiveFocus()
            input(bitmask).cursorPosition = 3
            keyClick("x")
            keyClick("1")
            compare(bitmask.text, "2551")
            for (const name of ["Name", "Minutes", "Threshold", "Hysteresis"])
                compare(typeInto(find(dialog, "devicesAlert" + name), "a-1.e"), "a-1.e", name)
        }

        // The alerts page's number fields filter what is typed; a stored negative or exponent number
        // keeps showing and is saved again as it was.
        function test_alertsFiltersKeepTheStoredNumbers() {
            const dialog = openAlerts("OnThreshold(-5,<1e-7,email)", 5, [301])
            const threshold = find(dialog, "alertsAlertThreshold")
            const hysteresis = find(dialog, "alertsAlertHysteresis")
            compare(threshold.text, "-5.0")
            compare(hysteresis.text, "1e-7")
            picture("alerts_alert_editor_negative")
            const typed = [
                ["alertsAlertThreshold", "-2", "2"],
                ["alertsAlertThreshold", "1.2.3", "1.23"],
                ["alertsAlertHysteresis", "0.5e", "0.5"],
                ["alertsAlertMinutes", "4.5m", "45"],
                ["alertsAlertBitmask", "12a", "12"]
            ]
            for (const [name, keys, kept] of typed)
                compare(typeInto(find(dialog, name), keys), kept, name)
            press(dialog, "alertsAlertClose")
            tryCompare(host, "openCount", 0)
            const again = open(AlertEditorsTest.openAlertsStored, "alertsEditAlertDialog")
            press(again, "alertsAlertSave")
            tryCompare(host, "openCount", 0)
            const sent = savedRequests(2)[0]
            verify(sent.startsWith("PUT mobile/alerts/501 "), sent)
            compare(JSON.parse(sent.substring("PUT mobile/alerts/501 ".length)).action,
                    "OnThreshold(-5.0,<1e-7,email)")
        }

        function test_alertsEditorLayout() {
            const dialog = openAlerts("OnThreshold(16,>0.5,text,email)", 5, [301, 302, 399, 303])
            compare(find(dialog, "alertsAlertTitle").text, "Edit Alert Configuration")
            compare(find(dialog, "alertsAlertForm").width, 720)
            const enabled = find(dialog, "alertsAlertEnabled")
            const bitmask = find(dialog, "alertsAlertBitmask")
            compare(enabled.text, "Enabled?")
            verify(enabled.checked)
            compare(bitmask.hint, "Integer")
            compare(bitmask.text, "255")
            verify(bitmask.mapToItem(root, 0, 0).x > enabled.mapToItem(root, enabled.width, 0).x - 1)
            const fieldBox = input(bitmask)
            fuzzyCompare(enabled.mapToItem(root, 0, enabled.height / 2).y,
                         fieldBox.mapToItem(root, 0, fieldBox.height / 2).y, 1)
            const flags = find(dialog, "alertsAlertFlags")
            compare(flags.heading, "Send Via:")
            compare(find(flags, "pairFirst").text, "Email")
            compare(find(flags, "pairSecond").text, "Text")
            compare(find(find(dialog, "alertsAlertContactsHeader"), "contactsHeading").text, "Alert Contacts:")
            const box = find(dialog, "alertsAlertContacts")
            compare(find(box, "contactsList").height, 80)
            verify(!find(box, "contactsEmpty").visible)
            compareRows(dialog, "alertsAlertContact_", ["Operations Desk", "Dana Whitfield", "error", ""])
            // Thin dividers part the rows.
            verify(!find(find(dialog, "alertsAlertContact_0"), "contactDivider").visible)
            verify(find(find(dialog, "alertsAlertContact_1"), "contactDivider").visible)
            compare(find(find(dialog, "alertsAlertContact_0"), "contactDelete").ToolTip.text, "Delete")
            compare(find(dialog, "alertsAlertDelay").heading, "Trigger Alert:")
            compare(find(dialog, "alertsAlertMinutes").label, "Time Threshold (minutes)")
            const kind = find(dialog, "alertsAlertKind")
            compare([kind.heading, find(kind, "pairFirst").text, find(kind, "pairSecond").text],
                    ["Trigger On:", "Inactivity", "Threshold"])
            const comparison = find(dialog, "alertsAlertComparison")
            compare([comparison.heading, find(comparison, "pairFirst").text, find(comparison, "pairSecond").text],
                    ["If value is:", ">", "<"])
            verify(find(comparison, "pairFirst").checked)
            const threshold = find(dialog, "alertsAlertThreshold")
            const hysteresis = find(dialog, "alertsAlertHysteresis")
            compare([threshold.label, hysteresis.label], ["Threshold", "Hysteresis"])
            compare(threshold.mapToItem(root, 0, 0).y, hysteresis.mapToItem(root, 0, 0).y)
            const message = find(dialog, "alertsAlertMessage")
            compare(message.heading, "Message:")
            compare(message.text, "%devname% is at %val%")
            picture("alerts_alert_editor_existing")
            // Four lines at least, ten at most: beyond that the text scrolls inside.
            const scroller = find(message, "messageScroller")
            const fourLines = scroller.height
            find(message, "messageArea").text = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13"
            verify(scroller.height > fourLines * 2)
            const tenLines = scroller.height
            find(message, "messageArea").text += "\n14\n15"
            compare(scroller.height, tenLines)
        }

        // Rows of the links in order, a missing contact as "error", a delete taking its row away; Close
        // leaves the stored links as they were.
        function test_contactRowsDeleteAndClose_data() {
            return [
                { tag: "devices", twin: "devices", rowPrefix: "devicesAlertContact_" },
                { tag: "alerts", twin: "alerts", rowPrefix: "alertsAlertContact_" }
            ]
        }
        function test_contactRowsDeleteAndClose(data) {
            const dialog = data.twin === "devices" ? openDevices("OnThreshold(16,>0.5)", 5, [301, 399, 302])
                                                   : openAlerts("OnThreshold(16,>0.5)", 5, [301, 399, 302])
            compareRows(dialog, data.rowPrefix, ["Operations Desk", "error", "Dana Whitfield"])
            if (data.twin === "devices") {
                const row = find(dialog, data.rowPrefix + "0")
                compare(row.height, 40)
                compare(find(row, "contactDelete").text, "Delete")
                verify(find(row, "contactDelete").x < find(row, "contactName").x)
                picture("devices_alert_editor_existing")
            }
            press(find(dialog, data.rowPrefix + "0"), "contactDelete")
            compareRows(dialog, data.rowPrefix, ["error", "Dana Whitfield"])
            press(find(dialog, data.twin + "AlertKind"), "pairFirst")
            press(dialog, data.twin + "AlertClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(AlertEditorsTest.requests(), [])
            compare(AlertEditorsTest.storedContactIds(), [301, 399, 302])
            compare(AlertEditorsTest.storedAction(), "OnThreshold(16,>0.5)")
        }

        // "No contacts added." until the picker links one; Close then drops the link again.
        function test_pickedContactShowsInTheBox() {
            const dialog = openAlerts("OnInactivity(email)", 0, [])
            const box = find(dialog, "alertsAlertContacts")
            const empty = find(box, "contactsEmpty")
            verify(empty.visible)
            compare(empty.text, "No contacts added.")
            press(find(dialog, "alertsAlertContactsHeader"), "contactsAdd")
            const picker = find(host, "addContactToAlertDialog")
            tryVerify(() => picker.opened)
            compare(host.openCount, 2)
            compare(find(picker, "addContactTitle").text, "Select a Alert Contact")
            picture("alerts_contact_picker")
            press(picker, "addContactRow_1")
            verify(find(picker, "addContactRow_1").checked)
            press(picker, "addContactSelect")
            tryCompare(host, "openCount", 1)
            tryCompare(empty, "visible", false)
            compareRows(dialog, "alertsAlertContact_", ["Dana Whitfield"])
            picture("alerts_alert_editor_picked")
            press(dialog, "alertsAlertClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(AlertEditorsTest.requests(), [])
            compare(AlertEditorsTest.storedContactIds(), [])
        }

        // The devices editor's new row after Select, saved with the link.
        function test_devicesPickAndSave() {
            const dialog = openDevices("OnThreshold(16,>0.5,text)", 5, [301])
            press(find(dialog, "devicesAlertContactsHeader"), "contactsAdd")
            const picker = find(host, "addContactToAlertDialog")
            tryVerify(() => picker.opened)
            // The linked contact is not offered; a nameless one by its e-mail, else its cell.
            compare(find(picker, "addContactRow_0").text, "Dana Whitfield")
            compare(find(picker, "addContactRow_1").text, "night@example.com")
            compare(find(picker, "addContactRow_2").text, "+15550100104")
            compare(search(picker, "addContactRow_3"), null)
            press(picker, "addContactRow_0")
            press(picker, "addContactSelect")
            tryCompare(host, "openCount", 1)
            compareRows(dialog, "devicesAlertContact_", ["Operations Desk", "Dana Whitfield"])
            press(dialog, "devicesAlertSave")
            tryCompare(host, "openCount", 0)
            const sent = savedRequests(2)
            verify(sent[0].startsWith("PUT mobile/alerts/501 "), sent[0])
            verify(sent[1].startsWith("PUT mobile/alertcontactlinks "), sent[1])
            compare(JSON.parse(sent[1].substring("PUT mobile/alertcontactlinks ".length)).contactIds, [301, 302])
        }

        // "Select" with no row, and "Close" after choosing one, link nothing.
        function test_pickerWithoutSelectionChangesNothing_data() {
            return [ { tag: "select without a row", choose: false, button: "addContactSelect" },
                     { tag: "close after a row", choose: true, button: "addContactClose" } ]
        }
        function test_pickerWithoutSelectionChangesNothing(data) {
            const dialog = openDevices("OnThreshold(16,>0.5)", 5, [301])
            press(find(dialog, "devicesAlertContactsHeader"), "contactsAdd")
            const picker = find(host, "addContactToAlertDialog")
            tryVerify(() => picker.opened)
            verify(find(picker, "addContactSelect").enabled)
            verify(find(picker, "addContactClose").enabled)
            if (data.choose)
                press(picker, "addContactRow_0")
            press(picker, data.button)
            tryCompare(host, "openCount", 1)
            wait(50)
            compareRows(dialog, "devicesAlertContact_", ["Operations Desk"])
        }

        // A long list takes at most 40 % of the window's height and scrolls.
        function test_pickerListIsCappedAndScrolls() {
            AlertEditorsTest.reset(40)
            const dialog = openAlerts("OnThreshold(16,>0.5)", 5, [])
            press(find(dialog, "alertsAlertContactsHeader"), "contactsAdd")
            const picker = find(host, "addContactToAlertDialog")
            tryVerify(() => picker.opened)
            const list = find(picker, "addContactList")
            verify(list.height <= 0.4 * root.height + 0.5, list.height)
            verify(list.contentHeight > list.height)
            const last = find(picker, "addContactRow_43")
            list.contentY = list.contentHeight - list.height
            const top = last.mapToItem(list, 0, 0).y
            verify(top >= 0 && top + last.height <= list.height + 0.5, top)
        }

        // The twins' editors as the save tests use them: the devices page's on a new definition, the
        // alerts page's on stored definition 501 linked to the desk (301).
        function openForSave(twin) {
            if (twin === "devices")
                return open(AlertEditorsTest.openDevicesNew, "devicesEditAlertDialog")
            return openAlerts("OnThreshold(16,>0.5,text,email)", 5, [301])
        }
        // The request that saves the definition itself.
        function definitionRoute(twin) {
            return twin === "devices" ? ["POST", "mobile/alerts"] : ["PUT", "mobile/alerts/501"]
        }
        function sentTo(route, lines) {
            return lines.filter(line => line.startsWith(route[0] + " " + route[1] + " "))
        }
        function bodyOf(line) {
            return JSON.parse(line.substring(line.indexOf(" {") + 1))
        }

        // Every control changed: the texts typed, the choices made and the contacts, the alerts twin's
        // desk deleted and both given Dana through the picker.
        function fillIn(dialog, twin) {
            const prefix = twin + "Alert"
            const typed = [["Name", "Sump high"], ["Bitmask", "128"], ["Minutes", "15"], ["Threshold", "12.5"],
                           ["Hysteresis", "0.25"]]
            for (const [name, text] of typed)
                compare(typeInto(find(dialog, prefix + name), text), text, name)
            const area = find(find(dialog, prefix + "Message"), "messageArea")
            area.forceActiveFocus()
            area.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of "Call the desk")
                keyClick(character)
            if (twin === "devices") {
                press(find(dialog, "devicesAlertEnabled"), "pairSecond")
                press(find(dialog, "devicesAlertFlags"), "pairSecond")
                choose(find(dialog, "devicesAlertRepeat"), 2)
            } else {
                press(dialog, "alertsAlertEnabled")
                press(find(dialog, "alertsAlertFlags"), "pairFirst")
                press(find(dialog, "alertsAlertContact_0"), "contactDelete")
            }
            press(find(dialog, prefix + "Comparison"), "pairSecond")
            press(find(dialog, prefix + "ContactsHeader"), "contactsAdd")
            const picker = find(host, "addContactToAlertDialog")
            tryVerify(() => picker.opened)
            press(picker, "addContactRow_1")
            press(picker, "addContactSelect")
            tryCompare(host, "openCount", 1)
            compareRows(dialog, prefix + "Contact_", ["Dana Whitfield"])
        }
        // The controls as fillIn left them.
        function compareFilled(dialog, twin) {
            const prefix = twin + "Alert"
            const typed = [["Name", "Sump high"], ["Bitmask", "128"], ["Minutes", "15"], ["Threshold", "12.5"],
                           ["Hysteresis", "0.25"], ["Message", "Call the desk"]]
            for (const [name, text] of typed)
                compare(find(dialog, prefix + name).text, text, name)
            if (twin === "devices") {
                verify(find(find(dialog, "devicesAlertEnabled"), "pairSecond").checked)
                verify(find(find(dialog, "devicesAlertFlags"), "pairFirst").checked)
                verify(!find(find(dialog, "devicesAlertFlags"), "pairSecond").checked)
                compare(find(find(dialog, "devicesAlertRepeat"), "dropDownBox").currentIndex, 2)
            } else {
                verify(!find(dialog, "alertsAlertEnabled").checked)
                verify(!find(find(dialog, "alertsAlertFlags"), "pairFirst").checked)
                verify(find(find(dialog, "alertsAlertFlags"), "pairSecond").checked)
            }
            verify(find(find(dialog, prefix + "Comparison"), "pairSecond").checked)
            compareRows(dialog, prefix + "Contact_", ["Dana Whitfield"])
        }
        // The definition saved with what fillIn typed.
        function compareSavedDefinition(definition, twin) {
            compare(definition.name, "Sump high")
            compare(definition.bitmask, 128)
            compare(definition.timeThreshold, 15)
            compare(definition.isActive, 0)
            compare(definition.message, "Call the desk")
            compare(definition.action, "OnThreshold(12.5,<0.25,text)")
            if (twin === "devices")
                compare(definition.repeat, 30)
        }

        // A refused or failed save keeps the editor open with everything as the user left it and the
        // reason under the title, its buttons usable again; a second Save then goes through and closes it.
        function test_failedSaveKeepsTheEditor_data() {
            const rows = []
            for (const twin of ["devices", "alerts"]) {
                rows.push({ tag: twin + " 400 with errorMsg", twin: twin, status: 400,
                            body: '{"errorMsg":"Name already in use"}' })
                rows.push({ tag: twin + " 500", twin: twin, status: 500, body: '{}' })
            }
            return rows
        }
        function test_failedSaveKeepsTheEditor(data) {
            const route = definitionRoute(data.twin)
            AlertEditorsTest.answerWith(route[0], route[1], data.status, data.body)
            const dialog = openForSave(data.twin)
            const prefix = data.twin + "Alert"
            fillIn(dialog, data.twin)
            press(dialog, prefix + "Save")
            const failure = find(dialog, "dialogSaveFailureText")
            tryCompare(failure, "text", "HTTP request failed [bad response]\nError: " + data.body)
            verify(failure.visible)
            tryVerify(() => AlertEditorsTest.settled())
            verify(dialog.opened)
            compare(host.openCount, 1)
            for (const name of ["Save", "Close"])
                verify(find(dialog, prefix + name).enabled, name)
            verify(find(find(dialog, prefix + "ContactsHeader"), "contactsAdd").enabled)
            compareFilled(dialog, data.twin)
            if (data.twin === "alerts") {
                compare(AlertEditorsTest.storedName(), "Wet well high")
                if (data.status === 400)
                    picture("alerts_alert_editor_save_refused")
            }
            const failedCount = AlertEditorsTest.requests().length

            AlertEditorsTest.answerWith(route[0], route[1], 200, data.twin === "devices" ? "602" : "{}")
            press(dialog, prefix + "Save")
            tryCompare(host, "openCount", 0)
            tryVerify(() => AlertEditorsTest.settled())
            const again = AlertEditorsTest.requests().slice(failedCount)
            const saved = sentTo(route, again)
            compare(saved.length, 1, JSON.stringify(again))
            if (data.twin === "devices") {
                compare(again.length, 1)
                const body = bodyOf(saved[0])
                compareSavedDefinition(body.alertDefinition, "devices")
                compare(body.alertContacts.map(contact => contact.id), [302])
            } else {
                compareSavedDefinition(bodyOf(saved[0]), "alerts")
                compare(again.slice(1), ['PUT mobile/alertcontactlinks {"alertId":501,"contactIds":[302]}',
                                         "DELETE mobile/alertcontactlinks/501/301 "])
                compare(AlertEditorsTest.storedName(), "Sump high")
                compare(AlertEditorsTest.storedContactIds(), [302])
            }
        }

        function test_closeAfterAFailureSendsNothing_data() {
            return [ { tag: "devices", twin: "devices" }, { tag: "alerts", twin: "alerts" } ]
        }
        function test_closeAfterAFailureSendsNothing(data) {
            const route = definitionRoute(data.twin)
            AlertEditorsTest.answerWith(route[0], route[1], 500, '{}')
            const dialog = openForSave(data.twin)
            typeInto(find(dialog, data.twin + "AlertName"), "Sump high")
            press(dialog, data.twin + "AlertSave")
            tryVerify(() => find(dialog, "dialogSaveFailure").visible)
            tryVerify(() => AlertEditorsTest.settled())
            const sent = AlertEditorsTest.requests()
            press(dialog, data.twin + "AlertClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(AlertEditorsTest.requests(), sent)
            compare(sentTo(route, sent).length, 1)
            if (data.twin === "alerts")
                compare(AlertEditorsTest.storedName(), "Wet well high")
        }

        // While the save runs the actions are disabled and a second press sends nothing.
        function test_saveActsOnce_data() {
            return [ { tag: "devices", twin: "devices", answer: "602" },
                     { tag: "alerts", twin: "alerts", answer: "{}" } ]
        }
        function test_saveActsOnce(data) {
            const route = definitionRoute(data.twin)
            AlertEditorsTest.answerWith(route[0], route[1], 200, data.answer, 300)
            const dialog = openForSave(data.twin)
            const prefix = data.twin + "Alert"
            const save = find(dialog, prefix + "Save")
            press(dialog, prefix + "Save")
            tryVerify(() => !save.enabled)
            verify(find(dialog, "dialogSaveBusy").visible)
            verify(!find(dialog, prefix + "Close").enabled)
            verify(!find(find(dialog, prefix + "ContactsHeader"), "contactsAdd").enabled)
            mouseClick(save)
            dialog.controller.save()
            tryCompare(host, "openCount", 0)
            tryVerify(() => AlertEditorsTest.settled())
            wait(50)
            compare(sentTo(route, AlertEditorsTest.requests()).length, 1)
        }

        // The definition was taken, its contacts not: the editor says so and stays; a second Save sends
        // the update and the links again, and creates nothing.
        function test_alertsPartialSaveIsFinishedByASecondSave() {
            AlertEditorsTest.answerWith("PUT", "mobile/alertcontactlinks", 500, '{}')
            const dialog = openAlerts("OnThreshold(16,>0.5,text,email)", 5, [301])
            typeInto(find(dialog, "alertsAlertName"), "Sump high")
            press(find(dialog, "alertsAlertContactsHeader"), "contactsAdd")
            const picker = find(host, "addContactToAlertDialog")
            tryVerify(() => picker.opened)
            press(picker, "addContactRow_0")
            press(picker, "addContactSelect")
            tryCompare(host, "openCount", 1)
            press(dialog, "alertsAlertSave")
            const failure = find(dialog, "dialogSaveFailureText")
            tryCompare(failure, "text", "The alert was saved, but its contacts could not be updated: "
                       + "HTTP request failed [bad response]\nError: {}")
            tryVerify(() => AlertEditorsTest.settled())
            verify(dialog.opened)
            verify(find(dialog, "alertsAlertSave").enabled)
            compare(find(dialog, "alertsAlertName").text, "Sump high")
            compareRows(dialog, "alertsAlertContact_", ["Operations Desk", "Dana Whitfield"])
            compare(AlertEditorsTest.storedName(), "Sump high")
            compare(AlertEditorsTest.storedContactIds(), [301])
            picture("alerts_alert_editor_partly_saved")
            const firstCount = AlertEditorsTest.requests().length
            compare(firstCount, 2)

            AlertEditorsTest.answerWith("PUT", "mobile/alertcontactlinks", 200, '{}')
            press(dialog, "alertsAlertSave")
            tryCompare(host, "openCount", 0)
            tryVerify(() => AlertEditorsTest.settled())
            const again = AlertEditorsTest.requests().slice(firstCount)
            compare(again.length, 2, JSON.stringify(again))
            verify(again[0].startsWith("PUT mobile/alerts/501 "), again[0])
            compare(bodyOf(again[0]).name, "Sump high")
            compare(again[1], 'PUT mobile/alertcontactlinks {"alertId":501,"contactIds":[301,302]}')
            compare(AlertEditorsTest.requests().filter(line => line.startsWith("POST ")), [])
            compare(AlertEditorsTest.storedContactIds(), [301, 302])
        }

        // A stored trigger that cannot be read, or that an untouched Save would write back otherwise, opens
        // with the notice above the controls.
        function test_unreadableTriggerShowsTheNotice_data() {
            const unreadable = "OnThreshold(abc,>1,text)"
            return [
                { tag: "devices", twin: "devices", action: unreadable, threshold: "", picture: true },
                { tag: "alerts", twin: "alerts", action: unreadable, threshold: "", picture: true },
                { tag: "devices, blanks around the flags", twin: "devices",
                  action: "OnThreshold(1,>2, text,email )", threshold: "1.0" },
                { tag: "alerts, a flag after a second (", twin: "alerts",
                  action: "OnThreshold(1.0,>2.0(text", threshold: "1.0" },
            ]
        }
        function test_unreadableTriggerShowsTheNotice(data) {
            const dialog = data.twin === "devices" ? openDevices(data.action, 5, [301])
                                                   : openAlerts(data.action, 5, [301])
            const notice = find(dialog, data.twin + "AlertNotice")
            verify(notice.visible)
            compare(notice.text, "The stored alert trigger could not be read. Check the trigger before saving.")
            verify(notice.mapToItem(root, 0, notice.height).y
                   <= find(dialog, data.twin + "AlertName").mapToItem(root, 0, 0).y)
            compare(find(dialog, data.twin + "AlertThreshold").text, data.threshold)
            if (data.picture)
                picture(data.twin + "_alert_editor_notice")
        }
    }
}
