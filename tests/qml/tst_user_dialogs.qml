import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxUsersTest

// The add-user, edit-user and change-password dialogs as the users page opens them, in a real scene
// with the window's dialog host and message bars. The TestCase itself is invisible: the views are
// created in this visible root.
Item {
    id: root
    width: 900
    height: 900

    TestCase {
        id: testCase
        name: "UserDialogs"
        when: windowShown

        readonly property var accountRoles: [
            { id: 1, name: "Add User" }, { id: 2, name: "Alert Contacts" }, { id: 3, name: "Locations" }
        ]
        readonly property string users: '[{"userId": 1, "first": "Olivia", "last": "Marsh", "userName": "operator", '
            + '"email": "o@demo.example", "roles": [2], "twoFactorEnabled": true},'
            + '{"userId": 2, "first": "Theo", "last": "Brandt", "userName": "technician", "email": "t@demo.example", '
            + '"mobilePhone": "+1 555 0101", "roles": [3, 1], "forcePasswordReset": true}]'

        Component {
            id: pageComponent
            UsersPage { width: root.width; height: root.height }
        }
        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        Component {
            id: toastHostComponent
            ToastHost {}
        }

        function init() {
            UsersTest.reset()
            UsersTest.setAccountRoles(accountRoles)
            UsersTest.signIn(1)
            UsersTest.cacheUsers(users)
        }
        function cleanup() { UsersTest.finish() }

        // The toast host's bar and toasts stand in popups: searched through what they show.
        function search(parentItem, name) {
            const item = findChild(parentItem, name)
            if (item === null && parentItem.barArea !== undefined)
                return findChild(parentItem.barArea, name) ?? findChild(parentItem.toastArea, name)
            return item
        }
        function find(parentItem, name) {
            const item = search(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        function boxesOf(dialog) {
            const section = find(dialog, "rolesSection")
            return Array.from(section.children).filter(item => item.objectName === "roleBox")
        }

        // The page with its host; the dialog that the edit button of the row opens, or the add button.
        function openDialog(row, mayAddUsers) {
            UsersTest.grantAddUser(mayAddUsers)
            const host = createTemporaryObject(hostComponent, root)
            const page = createTemporaryObject(pageComponent, root)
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
            return { host: host, page: page, dialog: dialog }
        }

        function test_editSelfWithoutThePermission() {
            const dialog = openDialog(0, false).dialog
            verify(find(dialog, "editUserYouChip").visible)
            compare(find(dialog, "editUserYouText").text, "You")
            compare(find(dialog, "editUserYouText").font.pixelSize, 12)
            compare(find(dialog, "editUserTitle").text, "Edit User")
            compare(find(dialog, "editUserTitle").font.pixelSize, 22)
            compare(find(find(dialog, "firstNameField"), "fieldInput").text, "Olivia")
            compare(find(find(dialog, "mobilePhoneField"), "fieldInput").text, "")
            compare(find(find(dialog, "emailField"), "fieldInput").inputMethodHints, Qt.ImhEmailCharactersOnly)

            verify(find(dialog, "rolesSection").visible)
            const boxes = boxesOf(dialog)
            compare(boxes.map(box => box.text), ["Add User", "Alert Contacts", "Locations"])
            compare(boxes.map(box => box.checked), [false, true, false])
            verify(boxes.every(box => !box.enabled))
            const reset = find(dialog, "forcePasswordResetBox")
            verify(!reset.enabled)
            compare(find(reset, "flagSubtitle").text, "User must change password on next login")
            const twoFactor = find(dialog, "twoFactorBox")
            verify(twoFactor.enabled)
            verify(twoFactor.checked)
            mouseClick(twoFactor)
            verify(!twoFactor.checked)
        }

        function test_editAnotherUserWithThePermission() {
            const dialog = openDialog(1, true).dialog
            verify(!find(dialog, "editUserYouChip").visible)
            const boxes = boxesOf(dialog)
            compare(boxes.map(box => box.checked), [true, false, true])
            verify(boxes.every(box => box.enabled))
            verify(find(dialog, "forcePasswordResetBox").enabled)
            verify(find(dialog, "forcePasswordResetBox").checked)
            compare(find(find(dialog, "mobilePhoneField"), "fieldInput").text, "+1 555 0101")
        }

        function test_editAnotherUserLosingThePermission() {
            const opened = openDialog(1, true)
            // Asked again with the page's next state.
            UsersTest.grantAddUser(false)
            opened.page.controller.refresh()
            tryVerify(() => !find(opened.dialog, "rolesSection").visible, 5000)
        }

        // The eye is drawn as one glyph of the icon font: the ligature's name in capitals would be a word.
        function verifyEyeGlyph(eye, name, what) {
            compare(eye.text, Glyphs.material(name), what)
            compare(eye.font.family, Glyphs.materialFamily, what)
            verify(eye.contentItem.implicitWidth <= eye.font.pixelSize * 1.5,
                   what + ": " + name + " is drawn " + eye.contentItem.implicitWidth + " wide")
        }

        // "Change Password" closes the edit dialog for the change-password dialog; each eye flips its field.
        function test_eyeButtons() {
            const opened = openDialog(0, false)
            mouseClick(find(opened.dialog, "changePasswordButton"))
            tryVerify(() => findChild(opened.host, "editUserDialog") === null, 5000)
            tryVerify(() => findChild(opened.host, "changePasswordDialog") !== null, 5000)
            const dialog = findChild(opened.host, "changePasswordDialog")
            tryVerify(() => dialog.opened)
            compare(find(dialog, "changePasswordTitle").text, "Change Password for Olivia")
            verify(!find(dialog, "administratorNote").visible)
            compare(find(dialog, "requirementsText").text, "  - At least 8 characters")

            for (const name of ["currentPasswordField", "newPasswordField", "confirmPasswordField"]) {
                const field = find(dialog, name)
                verify(field.visible, name)
                const input = find(field, "fieldInput")
                const eye = find(field, "eyeButton")
                compare(input.echoMode, TextInput.Password, name)
                verifyEyeGlyph(eye, "visibility", name)
                mouseClick(eye)
                compare(input.echoMode, TextInput.Normal, name)
                verifyEyeGlyph(eye, "visibility_off", name)
                mouseClick(eye)
                compare(input.echoMode, TextInput.Password, name)
            }
        }

        // A refused Save: the red bar over the dialog, which stays open.
        function test_messageBarOverAnOpenDialog() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            const dialog = openDialog(-1, true).dialog
            compare(find(dialog, "addUserTitle").text, "Add User")
            compare(find(find(dialog, "passwordField"), "fieldInput").echoMode, TextInput.Password)
            verify(find(dialog, "forcePasswordResetBox").checked)
            compare(find(find(dialog, "forcePasswordResetBox"), "flagSubtitle").text,
                    "User must change password on first login")
            verify(!find(dialog, "twoFactorBox").checked)

            mouseClick(find(dialog, "addUserSave"))
            const bar = find(toasts, "messageBar")
            compare(find(bar, "messageBarText").text, "Please fill in all required fields")
            verify(Qt.colorEqual(bar.color, "#F44336"))
            verify(dialog.opened)
            // Nothing of the dialog or its dimming covers the bar: drawn, it is the bar's own red.
            const overlay = dialog.parent
            // Where the bar stands once its popup has taken its height.
            waitForRendering(bar)
            tryVerify(() => bar.mapToItem(overlay, 0, bar.height).y <= overlay.height + 0.5)
            const corner = bar.mapToItem(overlay, 4, bar.height / 2)
            const drawn = grabImage(overlay)
            verify(Qt.colorEqual(drawn.pixel(Math.round(corner.x), Math.round(corner.y)), "#F44336"),
                   "the bar drawn " + drawn.pixel(Math.round(corner.x), Math.round(corner.y)))
            compare(UsersTest.writes(), 0)
        }

        // The three dialogs that wait for their save: the write each sends, what it answers on success,
        // its buttons, the fields typed and the cache after a success.
        readonly property var saves: ({
            add: { method: "POST", path: "mobile/users", saved: "12", save: "addUserSave", cancel: "addUserCancel",
                   call: "save", cached: ["operator", "technician", "ida"],
                   fields: [["firstNameField", "Ida"], ["lastNameField", "Rowe"], ["userNameField", "ida"],
                            ["emailField", "i@demo.example"], ["passwordField", "typed secret"]] },
            edit: { method: "PUT", path: "mobile/users/2", saved: "{}", save: "editUserSave", cancel: "editUserCancel",
                    call: "save", cached: ["operator", "theo"],
                    fields: [["userNameField", "theo"], ["mobilePhoneField", "+1 555 0199"]] },
            password: { method: "PUT", path: "mobile/users/changepassword/1", saved: "true",
                        save: "changePasswordSubmit", cancel: "changePasswordCancel", call: "submit",
                        cached: ["operator", "technician"],
                        fields: [["currentPasswordField", "old secret"], ["newPasswordField", "new secret 1"],
                                 ["confirmPasswordField", "new secret 1"]] }
        })

        function kindRows() {
            return Object.keys(saves).map(kind => ({ tag: kind, kind: kind }))
        }

        // The dialog of the kind as the page opens it: the change-password dialog from the own tile's edit
        // dialog.
        function openToSave(kind) {
            UsersTest.answerUsers(200, users)
            if (kind !== "password")
                return openDialog(kind === "add" ? -1 : 1, true)
            const opened = openDialog(0, true)
            mouseClick(find(opened.dialog, "changePasswordButton"))
            tryVerify(() => findChild(opened.host, "changePasswordDialog") !== null, 5000)
            opened.dialog = findChild(opened.host, "changePasswordDialog")
            tryVerify(() => opened.dialog.opened)
            return opened
        }

        function fill(dialog, fields) {
            for (const [name, text] of fields) {
                const input = find(find(dialog, name), "fieldInput")
                input.forceActiveFocus()
                input.remove(0, input.length)
                input.insert(0, text)
                compare(input.text, text)
            }
        }

        function shownTexts(dialog, fields) {
            return fields.map(field => find(find(dialog, field[0]), "fieldInput").text)
        }

        // A refused or failed save keeps the dialog with every value typed, passwords too, and the reason;
        // the page shows no bar and keeps its cache; a second Save then goes through and closes it.
        function test_failedSaveKeepsTheDialog_data() {
            const failures = [
                { name: "400 with errorMsg", status: 400, body: '{"errorMsg":"Name already in use"}',
                  message: "Name already in use" },
                // A status outside 2xx without errorMsg: the client failure's text form.
                { name: "500", status: 500, body: "{}", message: "HTTP request failed [bad response]\nError: {}" }
            ]
            const rows = []
            for (const kind of Object.keys(saves)) {
                for (const failure of failures)
                    rows.push(Object.assign({ tag: kind + ", " + failure.name, kind: kind }, failure))
            }
            return rows
        }
        function test_failedSaveKeepsTheDialog(data) {
            const toasts = createTemporaryObject(toastHostComponent, root)
            const save = saves[data.kind]
            UsersTest.answerWith(save.method, save.path, data.status, data.body)
            const opened = openToSave(data.kind)
            const dialog = opened.dialog
            fill(dialog, save.fields)
            mouseClick(find(dialog, save.save))
            const failure = find(dialog, "dialogSaveFailureText")
            tryCompare(failure, "text", data.message, 5000)
            verify(failure.visible)
            verify(dialog.opened)
            compare(shownTexts(dialog, save.fields), save.fields.map(field => field[1]))
            verify(find(dialog, save.save).enabled)
            verify(find(dialog, save.cancel).enabled)
            verify(!ToastService.messageBarShown)
            compare(UsersTest.cachedUserNames(), ["operator", "technician"])
            compare(UsersTest.writes(), 1)

            UsersTest.answerWith(save.method, save.path, 200, save.saved)
            mouseClick(find(dialog, save.save))
            tryCompare(opened.host, "openCount", 0, 5000)
            compare(UsersTest.writes(), 2)
            tryVerify(() => String(UsersTest.cachedUserNames()) === String(save.cached), 5000)
            compare(UsersTest.cachedUserNames(), save.cached)
            if (data.kind === "password") {
                // The page confirms and reads the users again.
                tryCompare(ToastService, "messageBarText", "Password changed successfully")
                tryVerify(() => UsersTest.usersReads() === 1, 5000)
            } else {
                verify(!ToastService.messageBarShown)
            }
        }

        function test_cancelAfterAFailureSendsNothing_data() { return kindRows() }
        function test_cancelAfterAFailureSendsNothing(data) {
            const save = saves[data.kind]
            UsersTest.answerWith(save.method, save.path, 500, "{}")
            const opened = openToSave(data.kind)
            fill(opened.dialog, save.fields)
            mouseClick(find(opened.dialog, save.save))
            tryVerify(() => find(opened.dialog, "dialogSaveFailure").visible, 5000)
            mouseClick(find(opened.dialog, save.cancel))
            tryCompare(opened.host, "openCount", 0, 5000)
            wait(100)
            compare(UsersTest.writes(), 1)
            compare(UsersTest.cachedUserNames(), ["operator", "technician"])
        }

        // While the save runs the actions are disabled and a second press sends nothing.
        function test_saveActsOnce_data() { return kindRows() }
        function test_saveActsOnce(data) {
            const save = saves[data.kind]
            UsersTest.answerWith(save.method, save.path, 200, save.saved, 300)
            const opened = openToSave(data.kind)
            const dialog = opened.dialog
            fill(dialog, save.fields)
            const button = find(dialog, save.save)
            mouseClick(button)
            tryVerify(() => !button.enabled)
            verify(find(dialog, "dialogSaveBusy").visible)
            verify(!find(dialog, save.cancel).enabled)
            if (data.kind === "edit")
                verify(!find(dialog, "changePasswordButton").enabled)
            mouseClick(button)
            dialog.controller[save.call]()
            tryCompare(opened.host, "openCount", 0, 5000)
            wait(100)
            compare(UsersTest.writes(), 1)
        }

        // A user the service sent without an id cannot be addressed: the red bar says so, nothing is sent.
        function test_changePasswordForAUserWithoutAnId() {
            const toasts = createTemporaryObject(toastHostComponent, root)
            UsersTest.cacheUsers(users.slice(0, -1) + ', {"first": "Nell", "last": "Ode", "userName": "unnumbered", '
                                 + '"email": "n@demo.example", "roles": []}]')
            const opened = openDialog(2, true)
            mouseClick(find(opened.dialog, "changePasswordButton"))
            tryVerify(() => findChild(opened.host, "changePasswordDialog") !== null, 5000)
            const dialog = findChild(opened.host, "changePasswordDialog")
            tryVerify(() => dialog.opened)
            compare(find(dialog, "changePasswordTitle").text, "Change Password for Nell")
            fill(dialog, [["newPasswordField", "new secret 1"], ["confirmPasswordField", "new secret 1"]])
            mouseClick(find(dialog, "changePasswordSubmit"))
            const bar = find(toasts, "messageBar")
            tryCompare(find(bar, "messageBarText"), "text", "This user cannot be changed: it has no id.")
            verify(bar.visible)
            verify(dialog.opened)
            verify(find(dialog, "changePasswordSubmit").enabled)
            wait(100)
            compare(UsersTest.writes(), 0)
        }

        // Cancel sends nothing, and the typed texts go with the dialog.
        function test_cancelSendsNothing() {
            const opened = openDialog(-1, true)
            const dialog = opened.dialog
            const password = find(find(dialog, "passwordField"), "fieldInput")
            for (const [name, text] of [["firstNameField", "Ida"], ["lastNameField", "Rowe"],
                                        ["userNameField", "ida"], ["emailField", "i@demo.example"],
                                        ["passwordField", "secret"]]) {
                const input = find(find(dialog, name), "fieldInput")
                input.forceActiveFocus()
                input.insert(0, text)
                compare(input.text, text)
            }
            let left = null
            dialog.closed.connect(() => left = password.text)
            mouseClick(find(dialog, "addUserCancel"))
            tryVerify(() => left !== null, 5000)
            compare(left, "")
            tryCompare(opened.host, "openCount", 0)
            wait(200)
            compare(UsersTest.writes(), 0)
        }
    }
}
