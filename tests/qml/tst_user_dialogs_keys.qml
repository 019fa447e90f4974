import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxTest
import BrenvoxUsersTest

// The add-user, edit-user and change-password dialogs from the keyboard and the wheel, as the users page
// opens them, in a window too low for their content. The TestCase itself is invisible: the views are
// created in this visible root.
Item {
    id: root
    width: 900
    height: 440

    DialogKeyboardChecks { id: checks; testCase: testCase }

    TestCase {
        id: testCase
        name: "UserDialogsKeys"
        when: windowShown

        readonly property string users: '[{"userId": 1, "first": "Olivia", "last": "Marsh", "userName": "operator", '
            + '"email": "o@demo.example", "roles": [2]},'
            + '{"userId": 2, "first": "Theo", "last": "Brandt", "userName": "technician", "email": "t@demo.example", '
            + '"roles": [3, 1]}]'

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
            UsersTest.setAccountRoles([{ id: 1, name: "Add User" }, { id: 2, name: "Alert Contacts" },
                                       { id: 3, name: "Locations" }])
            UsersTest.signIn(1)
            UsersTest.cacheUsers(users)
            UsersTest.answerUsers(200, users)
            UsersTest.grantAddUser(true)
        }
        function cleanup() { UsersTest.finish() }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }

        // One row per dialog: how the page opens it, its first field, what a valid save types and where
        // it goes, its buttons in the order they stand.
        function test_keys_data() {
            return [
                { tag: "add", row: -1, viaChangePassword: false, first: "firstNameField",
                  last: "twoFactorBox", actions: ["addUserCancel", "addUserSave"],
                  method: "POST", path: "mobile/users", saved: "12",
                  fields: [["firstNameField", "Ida"], ["lastNameField", "Rowe"], ["userNameField", "ida"],
                           ["emailField", "i@demo.example"], ["passwordField", "typed secret"]] },
                { tag: "edit", row: 1, viaChangePassword: false, first: "firstNameField",
                  last: "twoFactorBox", actions: ["editUserCancel", "editUserSave"],
                  method: "PUT", path: "mobile/users/2", saved: "{}",
                  fields: [["mobilePhoneField", "+1 555 0199"]] },
                { tag: "password, self", row: 0, viaChangePassword: true, first: "currentPasswordField",
                  last: "confirmPasswordField", actions: ["changePasswordCancel", "changePasswordSubmit"],
                  method: "PUT", path: "mobile/users/changepassword/1", saved: "true",
                  fields: [["currentPasswordField", "old secret"], ["newPasswordField", "new secret 1"],
                           ["confirmPasswordField", "new secret 1"]] },
                { tag: "password, another user", row: 1, viaChangePassword: true, first: "newPasswordField",
                  last: "confirmPasswordField", actions: ["changePasswordCancel", "changePasswordSubmit"],
                  method: "PUT", path: "mobile/users/changepassword/2", saved: "true",
                  fields: [["newPasswordField", "new secret 1"], ["confirmPasswordField", "new secret 1"]] },
            ]
        }

        // The page with its host and the dialog of the row, opened and laid out, in a scene with the
        // window's message bars, as the application has them.
        function openDialog(data) {
            createTemporaryObject(toastHostComponent, root)
            const host = createTemporaryObject(hostComponent, root)
            const page = createTemporaryObject(pageComponent, root)
            tryVerify(() => findChild(page, "usersMainView") !== null, 5000)
            const list = find(page, "usersList")
            waitForItemPolished(list)
            if (data.row < 0) {
                mouseClick(find(page, "addUserButton"))
            } else {
                const tile = Array.from(list.contentItem.children)
                    .filter(item => item.objectName === "userTile" && item.index === data.row)[0]
                mouseClick(find(tile, "editUserButton"))
            }
            let name = data.row < 0 ? "addUserDialog" : "editUserDialog"
            tryVerify(() => findChild(host, name) !== null && findChild(host, name).opened, 5000)
            if (data.viaChangePassword) {
                // Below the fold here: Enter on it, once it has the focus, presses it.
                find(findChild(host, name), "changePasswordButton").forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
                name = "changePasswordDialog"
                tryVerify(() => findChild(host, name) !== null && findChild(host, name).opened, 5000)
            }
            const dialog = findChild(host, name)
            waitForItemPolished(dialog.contentItem)
            return { host: host, dialog: dialog }
        }

        function fill(dialog, fields) {
            for (const [name, text] of fields) {
                const input = find(find(dialog, name), "fieldInput")
                input.forceActiveFocus()
                input.selectAll()
                for (const character of text)
                    keyClick(character)
                compare(input.text, text)
            }
        }

        // The focus starts in the first field; Tab goes in the order of the screen, and every control it
        // reaches below the fold is scrolled into view with its focus mark, the last one too; the wheel
        // scrolls; the dismissing button stands first.
        function test_keys(data) {
            const dialog = openDialog(data).dialog
            compare(checks.focused(dialog), find(find(dialog, data.first), "fieldInput"), "the first field has the focus")
            checks.verifyActionOrder(dialog, data.actions)
            checks.verifyWheelScrolls(dialog)

            const chain = checks.tabChain(dialog)
            checks.verifyVisualOrder(dialog, chain)
            const inBody = chain.filter(item => checks.place(dialog, item).band === 1)
            verify(checks.inside(inBody[inBody.length - 1], find(dialog, data.last)),
                   "Tab reaches " + data.last + " last in the body")
            const body = dialog.contentItem
            body.contentY = 0
            for (let i = 1; i < chain.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(checks.focused(dialog), chain[i])
                if (checks.place(dialog, chain[i]).band === 1)
                    checks.verifyInView(body, chain[i])
                // A field shows its focus by its outline; any other control by its frame, only while focused.
                if (chain[i].objectName !== "fieldInput")
                    verify(find(chain[i], "focusMark").visible, checks.describe(chain[i]) + " shows its focus")
                const left = findChild(chain[i - 1], "focusMark")
                if (left !== null)
                    verify(!left.visible, checks.describe(chain[i - 1]) + " keeps its mark")
            }
            checks.verifyTabRevealsTheLast(dialog, chain)
        }

        // Enter in a field saves: the write reaches the service, which takes it, and the dialog closes.
        function test_enterSaves_data() { return test_keys_data() }
        function test_enterSaves(data) {
            UsersTest.answerWith(data.method, data.path, 200, data.saved)
            const opened = openDialog(data)
            fill(opened.dialog, data.fields)
            keyClick(Qt.Key_Return)
            tryCompare(opened.host, "openCount", 0, 5000)
            compare(UsersTest.writes(), 1)
        }

        // Escape is "Cancel": the dialog closes and sends nothing, whatever was typed.
        function test_escapeCancels_data() { return test_keys_data() }
        function test_escapeCancels(data) {
            UsersTest.answerWith(data.method, data.path, 200, data.saved)
            const opened = openDialog(data)
            fill(opened.dialog, data.fields)
            keyClick(Qt.Key_Escape)
            tryCompare(opened.host, "openCount", 0, 5000)
            wait(100)
            compare(UsersTest.writes(), 0)
        }
    }
}
