import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxDeviceDialogsTest
import BrenvoxHmiWidgetTest

// The devices page's device, channel and snooze dialogs as their functions open them through the
// window's dialog host, over a real devices state holder whose requests reach the shared stand-in.
Item {
    id: root
    width: 700
    height: 700

    TestCase {
        name: "DeviceDialogs"
        when: windowShown

        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }

        property var host

        function init() {
            DeviceDialogsTest.reset()
            host = createTemporaryObject(hostComponent, root)
        }
        function cleanup() {
            DeviceDialogsTest.closeAll()
            tryCompare(host, "openCount", 0)
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function open(opener, name) {
            opener()
            compare(host.openCount, 1)
            const dialog = find(host, name)
            tryVerify(() => dialog.opened)
            return dialog
        }

        function typeInto(field, text) {
            const input = find(field, "fieldInput")
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
            compare(input.text, text)
        }

        function press(dialog, name) {
            mouseClick(find(dialog, name))
        }

        function picture(name) {
            if (HmiWidgetTest.screenshotFolder !== "")
                verify(DeviceDialogsTest.saveWindowPicture(root, HmiWidgetTest.screenshotPath(name)))
        }

        // The buttons stand in this order from left to right.
        function compareOrder(dialog, names) {
            for (let i = 1; i < names.length; ++i) {
                const left = find(dialog, names[i - 1])
                const right = find(dialog, names[i])
                verify(left.mapToItem(root, 0, 0).x < right.mapToItem(root, 0, 0).x, names.join(" before "))
            }
        }

        // A tap outside leaves the dialog open.
        function tapOutside(dialog) {
            mouseClick(root, 5, 5)
            wait(50)
            verify(dialog.opened)
            compare(host.openCount, 1)
        }

        function test_deviceTexts_data() {
            return [
                { tag: "with a value", variant: "full", title: "S/N: SN-301", partNumber: "P/N: DAXO-8 ",
                  location: "Location: Riverside Intake", lastReport: "2026-03-01 09:05:07.025Z" },
                { tag: "values without entries", variant: "emptyValues", title: "S/N: SN-301",
                  partNumber: "P/N: DAXO-8 ", location: "Location: Riverside Intake",
                  lastReport: "Fetching data..." },
                { tag: "absent values", variant: "bare", title: "S/N: null", partNumber: "P/N: null ",
                  location: "Location: null", lastReport: "Fetching data..." }
            ]
        }

        function test_deviceTexts(data) {
            DeviceDialogsTest.reset(data.variant)
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            const title = find(dialog, "editDeviceTitle")
            compare(title.text, data.title)
            compare(title.font.family, "Montserrat")
            compare(title.font.pixelSize, 22)
            compare(title.color.toString(), "#000000")
            const box = find(dialog, "editDeviceBox")
            compare(box.width, 200)
            compare(box.height, 150)
            const nameField = find(dialog, "editDeviceName")
            compare(nameField.label, "Device Name")
            compare(nameField.hint, "Device Name")
            compare(nameField.text, "Intake Pump")
            compare(find(dialog, "editDevicePartNumber").text, data.partNumber)
            compare(find(dialog, "editDeviceLocation").text, data.location)
            compare(find(dialog, "editDeviceLastReportLabel").text, "Last Report:")
            compare(find(dialog, "editDeviceLastReport").text, data.lastReport)
            compare(find(dialog, "editDeviceLastReport").font.family, "Varela Round")
            verify(find(dialog, "editDeviceLastReport").minimumPixelSize >= 14)
            compareOrder(dialog, ["editDeviceClose", "editDeviceSave"])
            if (data.variant === "full")
                picture("device_info_dialog")
        }

        // The dialog draws again when the state holder emits: values that came meanwhile show.
        function test_deviceLastReportFollowsTheBloc() {
            DeviceDialogsTest.reset("emptyValues")
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            DeviceDialogsTest.giveValues()
            tryCompare(find(dialog, "editDeviceLastReport"), "text", "2026-03-02 10:00:00.000Z")
        }

        function test_deviceCloseAndTapOutsideChangeNothing() {
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            typeInto(find(dialog, "editDeviceName"), "Other")
            tapOutside(dialog)
            press(dialog, "editDeviceClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(DeviceDialogsTest.requests(), [])
            compare(DeviceDialogsTest.deviceName(), "Intake Pump")
        }

        // The copy is sent; the cached device takes the name once the service has accepted it.
        function test_deviceSaveSendsTheRename() {
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            typeInto(find(dialog, "editDeviceName"), "Lift 2")
            press(dialog, "editDeviceSave")
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.requests().length === 1 && DeviceDialogsTest.settled())
            compare(DeviceDialogsTest.requests()[0],
                    'PUT devices/301 {"id":301,"name":"Lift 2","serialNumber":"SN-301","latitude":0.0,'
                    + '"longitude":0.0,"timezone":0,"timezoneId":"UTC","samplePeriod":0,"locationId":0}')
            compare(DeviceDialogsTest.deviceName(), "Lift 2")
        }

        // The first field's label, floated onto its border by the text it opens with, is drawn whole
        // inside the scrolling body, not cut by its top edge.
        function test_firstFloatedLabelIsWhole_data() {
            return [
                { tag: "device", opener: DeviceDialogsTest.openDevice, dialog: "editDeviceInfoDialog",
                  scroller: "editDeviceScroller", field: "editDeviceName" },
                { tag: "channel", opener: DeviceDialogsTest.openChannel, dialog: "editChannelInfoDialog",
                  scroller: "editChannelScroller", field: "editChannelName" },
                { tag: "snooze", opener: DeviceDialogsTest.openSnooze, dialog: "snoozeAlertsDialog",
                  scroller: "snoozeScroller", field: "snoozeDuration" }
            ]
        }
        function test_firstFloatedLabelIsWhole(data) {
            const dialog = open(data.opener, data.dialog)
            const scroller = find(dialog, data.scroller)
            const label = find(find(dialog, data.field), "fieldLabel")
            verify(label.floated)
            const top = label.mapToItem(scroller, 0, 0).y
            verify(top >= 0, "the label starts " + top + " px above the body")
            verify(top + label.height <= scroller.height)
            compare(scroller.contentY, 0)
        }

        // A refused or failed rename keeps the dialog with the typed name and the reason; the cached
        // device keeps its name; a second Save then goes through and closes it.
        function test_deviceRefusedSaveKeepsTheDialog_data() {
            return [
                { tag: "400 with errorMsg", status: 400, body: '{"errorMsg":"Name already in use"}' },
                { tag: "500", status: 500, body: '{}' }
            ]
        }
        function test_deviceRefusedSaveKeepsTheDialog(data) {
            DeviceDialogsTest.answerWith("PUT", "devices/301", data.status, data.body)
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            const nameField = find(dialog, "editDeviceName")
            typeInto(nameField, "Lift 2")
            press(dialog, "editDeviceSave")
            const failure = find(dialog, "dialogSaveFailureText")
            // A status outside 2xx reaches the write as the client's failure: its text form.
            tryCompare(failure, "text", "HTTP request failed [bad response]\nError: " + data.body)
            verify(failure.visible)
            verify(dialog.opened)
            compare(nameField.text, "Lift 2")
            verify(find(dialog, "editDeviceSave").enabled)
            verify(find(dialog, "editDeviceClose").enabled)
            compare(DeviceDialogsTest.deviceName(), "Intake Pump")
            if (data.status === 400)
                picture("device_info_dialog_refused")

            DeviceDialogsTest.answerWith("PUT", "devices/301", 200, '{"id":301}')
            press(dialog, "editDeviceSave")
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.settled())
            compare(DeviceDialogsTest.requests().length, 2)
            compare(DeviceDialogsTest.deviceName(), "Lift 2")
        }

        function test_deviceCloseAfterAFailureSendsNothing() {
            DeviceDialogsTest.answerWith("PUT", "devices/301", 500, '{}')
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            typeInto(find(dialog, "editDeviceName"), "Lift 2")
            press(dialog, "editDeviceSave")
            tryVerify(() => find(dialog, "dialogSaveFailure").visible)
            press(dialog, "editDeviceClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(DeviceDialogsTest.requests().length, 1)
            compare(DeviceDialogsTest.deviceName(), "Intake Pump")
        }

        // While the save runs the actions are disabled and a second press sends nothing.
        function test_deviceSaveActsOnce() {
            DeviceDialogsTest.answerWith("PUT", "devices/301", 200, '{"id":301}', 300)
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            const save = find(dialog, "editDeviceSave")
            press(dialog, "editDeviceSave")
            tryVerify(() => !save.enabled)
            verify(find(dialog, "dialogSaveBusy").visible)
            verify(!find(dialog, "editDeviceClose").enabled)
            mouseClick(save)
            dialog.controller.save()
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.settled())
            wait(50)
            compare(DeviceDialogsTest.requests().length, 1)
        }

        // An empty name is sent as it is, and so is an unchanged one.
        function test_deviceSaveSendsAnyName_data() {
            return [ { tag: "unchanged", name: null, sent: "Intake Pump" }, { tag: "empty", name: "", sent: "" } ]
        }
        function test_deviceSaveSendsAnyName(data) {
            const dialog = open(DeviceDialogsTest.openDevice, "editDeviceInfoDialog")
            if (data.name !== null)
                typeInto(find(dialog, "editDeviceName"), data.name)
            press(dialog, "editDeviceSave")
            tryVerify(() => DeviceDialogsTest.requests().length === 1 && DeviceDialogsTest.settled())
            verify(DeviceDialogsTest.requests()[0].indexOf('"name":"' + data.sent + '",') > 0,
                   DeviceDialogsTest.requests()[0])
            compare(DeviceDialogsTest.deviceName(), data.sent)
        }

        function test_channelTextsAndClose() {
            const dialog = open(DeviceDialogsTest.openChannel, "editChannelInfoDialog")
            const title = find(dialog, "editChannelTitle")
            compare(title.text, "Editing Channel: 4")
            compare(title.font.pixelSize, 22)
            const nameField = find(dialog, "editChannelName")
            compare(nameField.label, "Channel Name")
            compare(nameField.hint, "Channel Name")
            compare(nameField.text, "Level")
            compareOrder(dialog, ["editChannelClose", "editChannelSave"])
            picture("channel_info_dialog")
            typeInto(nameField, "Depth")
            tapOutside(dialog)
            press(dialog, "editChannelClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(DeviceDialogsTest.requests(), [])
            compare(DeviceDialogsTest.channelName(), "Level (same record) alarmed")
        }

        // The "DAXO" channel is named by slot; only the new name reaches the cached channel, which keeps
        // its record and alarm flag.
        function test_channelSaveSendsTheCopy() {
            const dialog = open(DeviceDialogsTest.openChannel, "editChannelInfoDialog")
            typeInto(find(dialog, "editChannelName"), "Depth")
            press(dialog, "editChannelSave")
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.requests().length === 1 && DeviceDialogsTest.settled())
            compare(DeviceDialogsTest.requests()[0],
                    'PUT mobile/channels {"deviceId":301,"channelSlot":"4","channelDbId":0,"channelName":"Depth"}')
            compare(DeviceDialogsTest.channelName(), "Depth (same record) alarmed")
        }

        function test_snoozeFormAsOpenedSendsSixtyMinutes() {
            const dialog = open(DeviceDialogsTest.openSnooze, "snoozeAlertsDialog")
            compare(find(dialog, "snoozeTitle").text, "Snooze Device Alerts")
            compare(find(dialog, "snoozeTitle").font.pixelSize, 22)
            const duration = find(dialog, "snoozeDuration")
            compare(duration.label, "Snooze Duration (Minutes)")
            compare(duration.hint, "Snooze Duration (Minutes)")
            compare(duration.text, "60")
            const reason = find(dialog, "snoozeReason")
            compare(reason.label, "Reason")
            compare(reason.text, "")
            compare(reason.y - (duration.y + duration.height), 12)
            compareOrder(dialog, ["snoozeClose", "snoozeSave"])
            picture("snooze_dialog")
            tapOutside(dialog)
            press(dialog, "snoozeSave")
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.requests().length === 1 && DeviceDialogsTest.settled())
            const sent = DeviceDialogsTest.requests()[0]
            verify(sent.startsWith("POST snooze-alerts/ "), sent)
            const body = sent.substring("POST snooze-alerts/ ".length)
            const snooze = JSON.parse(body)
            compare(Object.keys(snooze), ["id", "deviceId", "userId", "scheduledStart", "durationInMinutes",
                                          "reason", "repeat", "repeatDays", "status"])
            compare(snooze.id, 0)
            compare(snooze.deviceId, 301)
            compare(snooze.userId, 9)
            verify(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/.test(snooze.scheduledStart), snooze.scheduledStart)
            const start = new Date(snooze.scheduledStart)
            verify(Math.abs(start.getTime() - Date.now()) < 60000, snooze.scheduledStart)
            compare(snooze.durationInMinutes, 60)
            compare(snooze.reason, "")
            compare(snooze.repeat, "Never")
            compare(snooze.repeatDays, "")
            compare(snooze.status, "Snoozed")
            compare(DeviceDialogsTest.snoozeIds(), ["88", "95"])
        }

        function test_snoozeDuration_data() {
            const notWhole = "Snooze Duration must be a whole number of minutes"
            const tooShort = "Snooze Duration must be at least 1 minute"
            return [
                { tag: "60", text: "60", sent: 60 },
                { tag: "largest", text: "2147483647", sent: 2147483647 },
                { tag: "empty", text: "", error: notWhole },
                { tag: "word", text: "abc", error: notWhole },
                { tag: "fraction", text: "1.5", error: notWhole },
                { tag: "minus sign alone", text: "-", error: notWhole },
                { tag: "zero", text: "0", error: tooShort },
                { tag: "negative", text: "-5", error: tooShort },
                { tag: "beyond 32 bits", text: "99999999999", error: notWhole },
                { tag: "just beyond 32 bits", text: "2147483648", error: notWhole }
            ]
        }

        // Only a whole number of minutes from 1 is sent; any other text keeps the dialog with the message.
        function test_snoozeDuration(data) {
            const dialog = open(DeviceDialogsTest.openSnooze, "snoozeAlertsDialog")
            const duration = find(dialog, "snoozeDuration")
            typeInto(duration, data.text)
            typeInto(find(dialog, "snoozeReason"), "Pump swap")
            press(dialog, "snoozeSave")
            if (data.sent !== undefined) {
                tryCompare(host, "openCount", 0)
                tryVerify(() => DeviceDialogsTest.requests().length === 1)
                const snooze = JSON.parse(DeviceDialogsTest.requests()[0].substring("POST snooze-alerts/ ".length))
                compare(snooze.durationInMinutes, data.sent)
                compare(snooze.reason, "Pump swap")
                return
            }
            compare(duration.errorText, data.error)
            verify(find(duration, "fieldError").visible)
            wait(50)
            verify(dialog.opened)
            compare(DeviceDialogsTest.requests(), [])
            if (data.tag === "word")
                picture("snooze_dialog_invalid")
            // Typing again clears the message.
            find(duration, "fieldInput").forceActiveFocus()
            keyClick("1")
            compare(duration.errorText, "")
        }

        function test_snoozeCloseSendsNothing() {
            const dialog = open(DeviceDialogsTest.openSnooze, "snoozeAlertsDialog")
            press(dialog, "snoozeClose")
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(DeviceDialogsTest.requests(), [])
            compare(DeviceDialogsTest.snoozeIds(), ["88"])
        }

        function test_activeSnoozeTexts() {
            const dialog = open(DeviceDialogsTest.openSnoozeActive, "snoozeActiveDialog")
            compare(find(dialog, "snoozeActiveTitle").text, "Active Snooze")
            compare(find(dialog, "snoozeActiveTitle").font.pixelSize, 22)
            compare(find(dialog, "snoozeActiveMessage").text,
                    "There is an active snooze on this device. Do you want to cancel it?")
            compare(find(dialog, "snoozeActiveCancelSnooze").text, "Cancel Snooze")
            compare(find(dialog, "snoozeActiveClose").text, "Close")
            compareOrder(dialog, ["snoozeActiveCancelSnooze", "snoozeActiveClose"])
            picture("snooze_active_dialog")
            tapOutside(dialog)
        }

        function test_activeSnoozeActions_data() {
            return [
                { tag: "Cancel Snooze", button: "snoozeActiveCancelSnooze", sent: ["PUT snooze-alerts/cancel/88 "],
                  left: [] },
                { tag: "Close", button: "snoozeActiveClose", sent: [], left: ["88"] }
            ]
        }

        function test_activeSnoozeActions(data) {
            const dialog = open(DeviceDialogsTest.openSnoozeActive, "snoozeActiveDialog")
            press(dialog, data.button)
            tryCompare(host, "openCount", 0)
            if (data.sent.length > 0)
                tryVerify(() => DeviceDialogsTest.requests().length === 1 && DeviceDialogsTest.settled())
            else
                wait(50)
            compare(DeviceDialogsTest.requests(), data.sent)
            compare(DeviceDialogsTest.snoozeIds(), data.left)
        }

        // The dialogs that wait for the service besides the device one: what the user types into them,
        // part of the request that carries it, and the cached records they change.
        readonly property var waitingDialogs: [
            { tag: "channel", open: "openChannel", dialog: "editChannelInfoDialog", save: "editChannelSave",
              close: "editChannelClose", call: "save", method: "PUT", path: "mobile/channels", saved: "{}",
              fields: [ { name: "editChannelName", text: "Depth" } ], cache: "channel",
              before: "Level (same record) alarmed", after: "Depth (same record) alarmed",
              sent: '"channelName":"Depth"' },
            { tag: "snooze", open: "openSnooze", dialog: "snoozeAlertsDialog", save: "snoozeSave",
              close: "snoozeClose", call: "save", method: "POST", path: "snooze-alerts/", saved: '{"id":95}',
              fields: [ { name: "snoozeDuration", text: "45" }, { name: "snoozeReason", text: "Pump swap" } ],
              cache: "snoozes", before: "88", after: "88,95",
              sent: '"durationInMinutes":45,"reason":"Pump swap"' },
            { tag: "active snooze", open: "openSnoozeActive", dialog: "snoozeActiveDialog",
              save: "snoozeActiveCancelSnooze", close: "snoozeActiveClose", call: "cancelSnooze",
              method: "PUT", path: "snooze-alerts/cancel/88", saved: "true", fields: [], cache: "snoozes",
              before: "88", after: "", sent: "PUT snooze-alerts/cancel/88" }
        ]

        function waitingDialogsData() {
            return waitingDialogs.map(entry => Object.assign({}, entry))
        }

        function cached(kind) {
            if (kind === "channel")
                return DeviceDialogsTest.channelName()
            return DeviceDialogsTest.snoozeIds().join(",")
        }

        function openFilled(data) {
            const dialog = open(DeviceDialogsTest[data.open], data.dialog)
            for (const field of data.fields)
                typeInto(find(dialog, field.name), field.text)
            return dialog
        }

        // A refused or failed change keeps the dialog with what was typed and the reason; the caches stay;
        // a second press then goes through, closes it and changes the cache.
        function test_refusedChangeKeepsTheDialog_data() {
            const rows = []
            for (const entry of waitingDialogs) {
                for (const failure of [ { name: "400 with errorMsg", status: 400,
                                          body: '{"errorMsg":"Name already in use"}' },
                                        { name: "500", status: 500, body: '{}' } ])
                    rows.push(Object.assign({}, entry, { tag: entry.tag + " " + failure.name,
                                                         status: failure.status, body: failure.body }))
            }
            return rows
        }
        function test_refusedChangeKeepsTheDialog(data) {
            DeviceDialogsTest.answerWith(data.method, data.path, data.status, data.body)
            const dialog = openFilled(data)
            press(dialog, data.save)
            const failure = find(dialog, "dialogSaveFailureText")
            tryCompare(failure, "text", "HTTP request failed [bad response]\nError: " + data.body)
            verify(failure.visible)
            tryVerify(() => DeviceDialogsTest.settled())
            verify(dialog.opened)
            for (const field of data.fields)
                compare(find(dialog, field.name).text, field.text)
            verify(find(dialog, data.save).enabled)
            verify(find(dialog, data.close).enabled)
            compare(cached(data.cache), data.before)
            compare(DeviceDialogsTest.requests().length, 1)

            DeviceDialogsTest.answerWith(data.method, data.path, 200, data.saved)
            press(dialog, data.save)
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.settled())
            compare(DeviceDialogsTest.requests().length, 2)
            verify(DeviceDialogsTest.requests()[1].indexOf(data.sent) >= 0, DeviceDialogsTest.requests()[1])
            compare(cached(data.cache), data.after)
        }

        function test_closeAfterAFailedChangeSendsNothing_data() {
            return waitingDialogsData()
        }
        function test_closeAfterAFailedChangeSendsNothing(data) {
            DeviceDialogsTest.answerWith(data.method, data.path, 500, '{}')
            const dialog = openFilled(data)
            press(dialog, data.save)
            tryVerify(() => find(dialog, "dialogSaveFailure").visible)
            press(dialog, data.close)
            tryCompare(host, "openCount", 0)
            wait(50)
            compare(DeviceDialogsTest.requests().length, 1)
            compare(cached(data.cache), data.before)
        }

        // While the change runs the actions are disabled and a second press sends nothing.
        function test_changeActsOnce_data() {
            return waitingDialogsData()
        }
        function test_changeActsOnce(data) {
            DeviceDialogsTest.answerWith(data.method, data.path, 200, data.saved, 300)
            const dialog = openFilled(data)
            const save = find(dialog, data.save)
            press(dialog, data.save)
            tryVerify(() => !save.enabled)
            verify(find(dialog, "dialogSaveBusy").visible)
            verify(!find(dialog, data.close).enabled)
            mouseClick(save)
            dialog.controller[data.call]()
            tryCompare(host, "openCount", 0)
            tryVerify(() => DeviceDialogsTest.settled())
            wait(50)
            compare(DeviceDialogsTest.requests().length, 1)
            compare(cached(data.cache), data.after)
        }
    }
}
