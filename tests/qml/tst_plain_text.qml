import QtQuick
import QtQuick.Controls
import QtCharts
import QtTest
import Brenvox
import BrenvoxPlainTextTest
import BrenvoxTrendTest
import BrenvoxUsersTest

// Every place of the new-HMI, user and trend views that shows a text from the service, a record or a
// user, fed a text that reads as markup: what is drawn is the text itself.
Item {
    id: root
    width: 1100
    height: 900

    readonly property string markup: "<b>x</b><img src=y>"

    Component {
        id: hostComponent
        DialogHostView { anchors.fill: parent }
    }
    Component {
        id: usersPageComponent
        UsersPage { width: root.width; height: root.height }
    }
    Component {
        id: trendPageComponent
        TrendPage { width: root.width; height: root.height; chartAnimationMs: 0 }
    }
    Component {
        id: toastHostComponent
        ToastHost {}
    }
    // What the text draws as plain text, for the width of the drawn one.
    Component {
        id: plainComponent
        Text { textFormat: Text.PlainText }
    }

    TestCase {
        id: testCase
        name: "PlainText"
        when: windowShown

        function cleanup() {
            PlainTextTest.closeAll()
            UsersTest.finish()
            TrendTest.finish()
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function descendants(item, found) {
            found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                descendants(item.children[i], found)
            return found
        }

        // The items that draw text (texts, text inputs and edits) under the item and show the markup.
        function drawers(item) {
            return descendants(item, []).filter(each => typeof each.text === "string"
                                                && each.text.indexOf(root.markup) >= 0
                                                && (each.textFormat !== undefined || each.echoMode !== undefined))
        }

        // Drawn as rich text the markup would be a bold "x" and an image: laid out in the same room, the
        // plain text takes another width.
        function verifyLiteral(item, what) {
            if (item.textFormat === undefined)
                return // a text input draws no markup
            compare(item.textFormat, Text.PlainText, what + ": " + item)
            const plain = createTemporaryObject(plainComponent, root, {
                text: item.text, font: item.font, wrapMode: item.wrapMode, elide: item.elide,
                width: item.width - (item.leftPadding ?? 0) - (item.rightPadding ?? 0)
            })
            verify(Math.abs(item.contentWidth - plain.contentWidth) < 1,
                   what + ": drawn " + item.contentWidth + " wide, the text " + plain.contentWidth)
            compare(item.lineCount, plain.lineCount, what + ": lines")
        }

        function verifyDrawnLiterally(item, what) {
            const found = drawers(item)
            verify(found.length > 0, what + ": the text is not shown")
            for (const each of found)
                verifyLiteral(each, what)
        }

        function openPopup(combo) {
            combo.popup.open()
            tryCompare(combo.popup, "opened", true)
            return combo.popup.contentItem
        }

        // The new-HMI dialog, every role named with the markup.
        function newHmiDialog() {
            const host = createTemporaryObject(hostComponent, root)
            PlainTextTest.openNewHmiDialog([root.markup, "Operator"])
            tryVerify(() => findChild(host, "newHmiDialog") !== null, 5000)
            const dialog = findChild(host, "newHmiDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        // The users page, the other user's names and a role named with the markup, and the dialog of the
        // row (-1: the add-user dialog).
        function userDialog(row) {
            UsersTest.reset()
            UsersTest.setAccountRoles([{ id: 1, name: "Add User" }, { id: 2, name: root.markup }])
            UsersTest.signIn(1)
            UsersTest.grantAddUser(true)
            const m = JSON.stringify(root.markup)
            UsersTest.cacheUsers('[{"userId": 1, "first": "Olivia", "last": "Marsh", "userName": "operator", '
                                 + '"email": "o@demo.example", "roles": [2]}, {"userId": 2, "first": ' + m
                                 + ', "last": ' + m + ', "userName": ' + m + ', "email": ' + m
                                 + ', "mobilePhone": ' + m + ', "roles": [2]}]')
            const host = createTemporaryObject(hostComponent, root)
            const page = createTemporaryObject(usersPageComponent, root)
            tryVerify(() => findChild(page, "usersMainView") !== null, 5000)
            const list = find(page, "usersList")
            waitForItemPolished(list)
            if (row < 0) {
                mouseClick(find(page, "addUserButton"))
            } else {
                const tile = Array.from(list.contentItem.children)
                    .filter(item => item.objectName === "userTile" && item.index === row)[0]
                mouseClick(find(tile, "editUserButton"))
            }
            const name = row < 0 ? "addUserDialog" : "editUserDialog"
            tryVerify(() => findChild(host, name) !== null, 5000)
            const dialog = findChild(host, name)
            tryVerify(() => dialog.opened)
            return { host: host, dialog: dialog }
        }

        function roleBox(dialog) {
            const section = find(dialog, "rolesSection")
            return Array.from(section.children).filter(item => item.objectName === "roleBox")[1]
        }

        // The trend page on saved graphs, a device and a channel named with the markup; the graph picked
        // from the drop-down's list.
        function trendPage() {
            TrendTest.reset(0, 0)
            TrendTest.nameAll(root.markup)
            tryCompare(TrendTest, "ready", true)
            TrendTest.graphsEntry()
            const page = createTemporaryObject(trendPageComponent, root, {})
            tryCompare(page.controller, "state", TrendPageController.Empty, 5000)
            return page
        }
        function pickedTrendPage() {
            const page = trendPage()
            const dropDown = find(page, "trendSavedGraphs")
            const list = openPopup(dropDown)
            const entry = descendants(list, []).filter(item => item.objectName === "trendSavedGraphEntry")[0]
            mouseClick(entry)
            tryCompare(page.controller, "state", TrendPageController.DataLoaded, 10000)
            return page
        }

        function test_drawnLiterally_data() {
            return [
                { tag: "new HMI: View Role", place: "newHmiRole", name: "newHmiViewRole" },
                { tag: "new HMI: Edit Role", place: "newHmiRole", name: "newHmiEditRole" },
                { tag: "new HMI: Send Command", place: "newHmiRole", name: "newHmiSendCommandRole" },
                { tag: "new HMI: title typed", place: "newHmiTitle" },
                { tag: "add user: role box", place: "addUserRole" },
                { tag: "edit user: role box", place: "editUserRole" },
                { tag: "edit user: text fields", place: "editUserFields" },
                { tag: "change password: title", place: "changePasswordTitle" },
                { tag: "edit user: the service's reason", place: "editUserFailure" },
                { tag: "trend: saved-graph drop-down", place: "trendDropDown" },
                { tag: "trend: graph name", place: "trendGraphName" },
                { tag: "trend: legend", place: "trendLegend" },
                { tag: "trend: trackball", place: "trendTrackball" },
                { tag: "trend: axis titles", place: "trendAxisTitles" },
                { tag: "trend: the service's reason for a failed save", place: "trendSaveToast" },
            ]
        }
        function test_drawnLiterally(data) {
            const what = data.tag
            switch (data.place) {
            case "newHmiRole": {
                const combo = find(newHmiDialog(), data.name)
                compare(combo.displayText, root.markup)
                verifyDrawnLiterally(combo, what + ", chosen")
                verifyDrawnLiterally(openPopup(combo), what + ", list")
                break
            }
            case "newHmiTitle": {
                const input = find(find(newHmiDialog(), "newHmiTitleField"), "fieldInput")
                input.forceActiveFocus()
                input.insert(0, root.markup)
                verifyDrawnLiterally(input, what)
                break
            }
            case "addUserRole":
                verifyDrawnLiterally(roleBox(userDialog(-1).dialog), what)
                break
            case "editUserRole":
                verifyDrawnLiterally(roleBox(userDialog(1).dialog), what)
                break
            case "editUserFields": {
                const dialog = userDialog(1).dialog
                for (const name of ["firstNameField", "lastNameField", "userNameField", "emailField",
                                    "mobilePhoneField"]) {
                    const input = find(find(dialog, name), "fieldInput")
                    compare(input.text, root.markup, name)
                    verifyDrawnLiterally(input, what + ", " + name)
                }
                break
            }
            case "changePasswordTitle": {
                const opened = userDialog(1)
                mouseClick(find(opened.dialog, "changePasswordButton"))
                tryVerify(() => findChild(opened.host, "changePasswordDialog") !== null, 5000)
                const title = find(findChild(opened.host, "changePasswordDialog"), "changePasswordTitle")
                compare(title.text, "Change Password for " + root.markup)
                verifyDrawnLiterally(title, what)
                break
            }
            case "editUserFailure": {
                UsersTest.answerWith("PUT", "mobile/users/2", 400, JSON.stringify({ errorMsg: root.markup }))
                const dialog = userDialog(1).dialog
                mouseClick(find(dialog, "editUserSave"))
                const failure = find(dialog, "dialogSaveFailureText")
                tryCompare(failure, "text", root.markup, 5000)
                verifyDrawnLiterally(failure, what)
                break
            }
            case "trendDropDown": {
                const dropDown = find(trendPage(), "trendSavedGraphs")
                verifyDrawnLiterally(openPopup(dropDown), what + ", list")
                dropDown.popup.close()
                dropDown.currentIndex = 0
                verifyDrawnLiterally(dropDown, what + ", chosen")
                break
            }
            case "trendGraphName": {
                const name = find(pickedTrendPage(), "trendGraphName")
                compare(name.text, root.markup + "*")
                verifyDrawnLiterally(name, what)
                break
            }
            case "trendLegend":
                verifyDrawnLiterally(find(pickedTrendPage(), "trendLegend"), what)
                break
            case "trendTrackball": {
                const chart = find(pickedTrendPage(), "trendChart")
                const area = chart.plotArea
                mousePress(chart, area.x + area.width / 2, area.y + area.height / 2)
                tryCompare(chart, "trackballShown", true, 2000)
                tryVerify(() => drawers(chart).length > 0, 2000)
                verifyDrawnLiterally(chart, what)
                mouseRelease(chart, area.x + area.width / 2, area.y + area.height / 2)
                break
            }
            case "trendAxisTitles": {
                // The chart reads a title as HTML: the title set is the escaped name, which draws the name.
                const chart = find(pickedTrendPage(), "trendChart")
                const escaped = root.markup.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                compare([0, 1].map(i => chart.axisY(chart.series(i)).titleText),
                        [escaped + "_" + escaped, escaped + "_Discharge Pressure"])
                // The lines keep the names themselves.
                compare(chart.series(0).name, root.markup + "_" + root.markup)
                break
            }
            case "trendSaveToast": {
                const toasts = createTemporaryObject(toastHostComponent, root)
                const page = pickedTrendPage()
                TrendTest.answerSave(400, JSON.stringify({ errorMsg: root.markup }))
                mouseClick(find(page, "trendSaveButton"))
                tryVerify(() => drawers(toasts.toastArea).length > 0, 5000)
                verifyDrawnLiterally(toasts.toastArea, what)
                break
            }
            default:
                fail("no place " + data.place)
            }
        }
    }
}
