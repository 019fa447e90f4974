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

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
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
                compare(eye.text, "visibility", name)
                mouseClick(eye)
                compare(input.echoMode, TextInput.Normal, name)
                compare(eye.text, "visibility_off", name)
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
            const corner = bar.mapToItem(overlay, 4, bar.height / 2)
            waitForRendering(bar)
            const drawn = grabImage(overlay)
            verify(Qt.colorEqual(drawn.pixel(Math.round(corner.x), Math.round(corner.y)), "#F44336"),
                   "the bar drawn " + drawn.pixel(Math.round(corner.x), Math.round(corner.y)))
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
