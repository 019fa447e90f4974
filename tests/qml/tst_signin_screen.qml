import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Brenvox
import BrenvoxSigninTest

// The sign-in page against the shared stand-in, whose sign-in answers SigninTest sets.
// The TestCase itself is invisible: the views are created in this visible root.
Item {
    id: root
    width: 800
    height: 1000

    DialogKeyboardChecks { id: checks; testCase: testCase }

    TestCase {
        id: testCase
        name: "SigninScreen"
        when: windowShown

        Component {
            id: screenComponent
            SigninScreen { width: root.width; height: root.height }
        }
        Component {
            id: hostComponent
            DialogHostView { anchors.fill: parent }
        }
        // The window's message bars, as the application has them.
        Component {
            id: toastHostComponent
            ToastHost {}
        }
        Component {
            id: stackComponent
            NavigatorStack {
                anchors.fill: parent
                initialItem: screenComponent
            }
        }

        function init() {
            SigninTest.reset()
            SigninTest.clearSignIns()
        }
        function cleanup() {
            SigninTest.reset()
            root.height = 1000
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item !== null, "no item " + name)
            return item
        }
        function compareColour(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
        }
        function typeInto(field, text) {
            mouseClick(field.input)
            verify(field.input.activeFocus, field.objectName + " has the focus")
            for (const character of text)
                keyClick(character)
        }
        // A screen laid out, so that clicks land where its items are.
        function createScreen() {
            const screen = createTemporaryObject(screenComponent, root)
            waitForRendering(screen)
            return screen
        }
        function fillForm(screen, userName, password) {
            typeInto(find(screen, "userNameField"), userName)
            typeInto(find(screen, "passwordField"), password)
        }
        function openCodeDialog(host, screen) {
            mouseClick(find(screen, "loginButton"))
            tryCompare(host, "openCount", 1)
            const dialog = find(host, "verificationCodeDialog")
            tryVerify(() => dialog.opened)
            return dialog
        }

        // Every cache but the users list goes, and every current record.
        function test_creationResetsTheSession() {
            SigninTest.fillGlobalState()
            compare(SigninTest.globalState(), "users 1, devices 1, user roles 1, current records: set set set")
            createScreen()
            compare(SigninTest.globalState(), "users 1, devices 0, user roles 0, current records: none none none")
        }

        function test_layout() {
            const screen = createScreen()
            compareColour(screen.background.color, Theme.white, "page")
            const band = find(screen, "signinBand")
            compare(band.width, screen.width)
            compare(band.height, 200)
            compareColour(band.color, Theme.red, "band")
            const hero = find(screen, "signinHero")
            compare(hero.height, 200)
            verify(hero.status === Image.Ready)
            compare(hero.source.toString(), Theme.assets + "signin_hero.png")

            const panel = find(screen, "signinPanel")
            compare(panel.y, 180)
            compare(find(panel, "signinPanelBackground").radius, 24)

            const fields = [
                { name: "userNameField", label: "Username", hint: "brenvox username", echo: TextInput.Normal },
                { name: "passwordField", label: "Password", hint: "brenvox password", echo: TextInput.Password },
            ]
            for (const expected of fields) {
                const field = find(screen, expected.name)
                compare(find(field, "fieldLabel").text, expected.label)
                compare(field.input.echoMode, expected.echo)
                compare(field.input.placeholderText, "", "the hint waits for the focus")
                mouseClick(field.input)
                compare(field.input.placeholderText, expected.hint)
                verify(!find(field, "fieldError").visible)
            }

            const button = find(screen, "loginButton")
            compare(button.width, find(screen, "userNameField").width, "full width")
            compare(button.height, 48)
            compare(find(button, "loginButtonBackground").radius, 12)
            compareColour(find(button, "loginButtonBackground").color, Theme.red, "button")
            const buttonText = find(button, "loginButtonText")
            compare(buttonText.text, "Log in")
            compare(buttonText.font.pixelSize, 18)
            compareColour(buttonText.color, Theme.white, "button text")

            const forgot = find(screen, "forgotPasswordText")
            compare(forgot.text, "Forgot password?")
            compare(forgot.font.pixelSize, 14)
            compareColour(forgot.color, Theme.blue, "forgot password")
            mouseClick(find(screen, "forgotPassword"))

            const logo = find(screen, "signinLogo")
            compare(logo.height, 80)
            verify(logo.status === Image.Ready)
            verify(logo.mapToItem(screen, 0, 0).y > forgot.mapToItem(screen, 0, forgot.height).y, "logo at the bottom")
            verify(!find(screen, "signinFailure").visible)
            verify(!find(screen, "signinProgress").visible)
            compare(SigninTest.signIns().length, 0, "tapping \"Forgot password?\" does nothing")
        }

        // Nothing is trimmed: blanks are valid texts and are sent as they are.
        function test_validation_data() {
            return [
                { tag: "both empty", userName: "", password: "",
                  userNameError: "Please enter valid user name", passwordError: "Please enter password" },
                { tag: "empty password", userName: "dana", password: "",
                  userNameError: "", passwordError: "Please enter password" },
                { tag: "empty user name", userName: "", password: "pw",
                  userNameError: "Please enter valid user name", passwordError: "" },
                { tag: "blanks", userName: " ", password: " ", userNameError: "", passwordError: "" },
            ]
        }
        function test_validation(data) {
            SigninTest.answerSignIn(401, '{"errorMsg": "Invalid user name or password"}')
            const screen = createScreen()
            fillForm(screen, data.userName, data.password)
            mouseClick(find(screen, "loginButton"))

            const fields = [["userNameField", data.userNameError], ["passwordField", data.passwordError]]
            for (const [name, error] of fields) {
                const errorLabel = find(find(screen, name), "fieldError")
                compare(errorLabel.visible, error !== "", name)
                compare(errorLabel.text, error)
                if (error !== "")
                    compareColour(errorLabel.color, Theme.red, name + " error")
            }
            const valid = data.userNameError === "" && data.passwordError === ""
            if (!valid) {
                compare(SigninTest.signIns().length, 0)
                return
            }
            tryCompare(find(screen, "signinFailure"), "text", "Something went wrong. Please try again.")
            compare(SigninTest.signIns(), [{ Username: " ", Password: " ", TwoFactorCode: "" }])
            // A failed sign-in keeps the texts.
            compare(find(screen, "userNameField").text, " ")
            compare(find(screen, "passwordField").text, " ")
        }

        function test_enterSubmitsOnceWhileRequesting() {
            SigninTest.answerSignIn(401, '{"errorMsg": "Invalid user name or password"}', 1500)
            const screen = createScreen()
            fillForm(screen, "dana", "pw")
            keyClick(Qt.Key_Return)
            const progress = find(screen, "signinProgress")
            verify(screen.controller.requesting)
            verify(progress.visible && progress.running)
            compareColour(progress.Material.accent, Theme.red, "progress")
            // Ignored while the first attempt runs.
            mouseClick(find(screen, "loginButton"))
            keyClick(Qt.Key_Return)

            const failure = find(screen, "signinFailure")
            tryCompare(failure, "visible", true, 10000)
            compare(failure.text, "Something went wrong. Please try again.")
            compare(failure.horizontalAlignment, Text.AlignHCenter)
            compareColour(failure.color, Theme.red, "failure")
            verify(!progress.visible)
            compare(SigninTest.signIns().length, 1)

            // A new attempt starts from the keypad's Enter and hides the old failure.
            SigninTest.answerSignIn(401, '{}')
            mouseClick(find(screen, "passwordField").input)
            keyClick(Qt.Key_Enter)
            verify(!failure.visible)
            tryCompare(failure, "visible", true, 10000)
            compare(SigninTest.signIns().length, 2)
        }

        // The code typed in the dialog is the screen's own: the dialog sends it, and so does every
        // later attempt from the screen.
        function test_codeDialog() {
            SigninTest.askForCode("424242")
            NavigationService.registerRoute("/home", Qt.resolvedUrl("NavigatorTestPage.qml"))
            const stack = createTemporaryObject(stackComponent, root)
            const host = createTemporaryObject(hostComponent, root)
            const screen = stack.currentItem
            compare(screen.objectName, "signinScreen")
            waitForRendering(screen)
            fillForm(screen, "dana", "pw")

            let dialog = openCodeDialog(host, screen)
            verify(dialog.modal)
            compare(find(dialog, "verificationCodeTitle").text, "Vertification Code")
            let field = find(dialog, "verificationCodeField")
            compare(find(field, "fieldLabel").text, "Code")
            compare(field.input.placeholderText, "Please enter the verification code just texted to you.")
            const submit = find(dialog, "verificationCodeSubmit")
            compare(submit.text, "Submit")

            // A press while the attempt runs, or a call behind the button, sends nothing; Submit is enabled
            // again after a failure, which changes nothing else in the dialog, and the next press is an
            // attempt of its own.
            SigninTest.answerSignIn(401, '{"errorMsg": "Invalid code"}', 300)
            typeInto(field, "111111")
            compare(screen.controller.code, "111111")
            mouseClick(submit)
            mouseClick(submit)
            dialog.controller.submit()
            verify(!submit.enabled)
            tryVerify(() => submit.enabled, 10000)
            compare(SigninTest.signIns().length, 2)
            mouseClick(submit)
            tryVerify(() => SigninTest.signIns().length === 3 && submit.enabled, 10000)
            compare(SigninTest.signIns()[1], { Username: "dana", Password: "pw", TwoFactorCode: "111111" })
            compare(SigninTest.signIns()[2], { Username: "dana", Password: "pw", TwoFactorCode: "111111" })
            verify(dialog.opened)
            compare(find(dialog, "verificationCodeField").errorText, "")

            // A tap outside closes it; the next attempt from the screen sends the code again.
            mouseClick(root, 5, 5)
            tryCompare(host, "openCount", 0)
            SigninTest.askForCode("424242")
            dialog = openCodeDialog(host, screen)
            compare(SigninTest.signIns()[3], { Username: "dana", Password: "pw", TwoFactorCode: "111111" })
            compare(host.openCount, 1, "the refused attempts of the dialog opened no other dialog")
            field = find(dialog, "verificationCodeField")
            compare(field.text, "111111")

            field.input.selectAll()
            for (const character of "424242")
                keyClick(character)
            mouseClick(find(dialog, "verificationCodeSubmit"))
            // The whole route stack, dialog included, gives way to the home page.
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "navigatorTestPage", 10000)
            compare(stack.depth, 1)
            tryCompare(host, "openCount", 0)
            compare(SigninTest.signIns()[4], { Username: "dana", Password: "pw", TwoFactorCode: "424242" })
        }

        // The code dialog from the keyboard: the focus in its field, Tab through the field and "Submit",
        // Enter in the field submits the code typed; Escape, without a dismissing button, does nothing.
        // In a window too low for it, the wheel scrolls the field.
        function test_codeDialogKeys() {
            SigninTest.askForCode("424242")
            NavigationService.registerRoute("/home", Qt.resolvedUrl("NavigatorTestPage.qml"))
            const stack = createTemporaryObject(stackComponent, root)
            const host = createTemporaryObject(hostComponent, root)
            createTemporaryObject(toastHostComponent, root)
            const screen = stack.currentItem
            waitForRendering(screen)
            fillForm(screen, "dana", "pw")
            const dialog = openCodeDialog(host, screen)
            const field = find(dialog, "verificationCodeField")
            compare(checks.focused(dialog), field.input, "the focus is in the code field")
            const chain = checks.tabChain(dialog)
            compare(chain.map(item => checks.describe(item)), ["verificationCodeField", "verificationCodeSubmit"])
            checks.verifyVisualOrder(dialog, chain)
            checks.verifyActionOrder(dialog, ["verificationCodeSubmit"])

            keyClick(Qt.Key_Escape)
            wait(50)
            verify(dialog.opened, "Escape leaves it open")
            compare(SigninTest.signIns().length, 1)

            root.height = 230
            tryVerify(() => dialog.contentItem.overflowing)
            checks.verifyWheelScrolls(dialog)
            field.input.forceActiveFocus()

            for (const character of "424242")
                keyClick(character)
            keyClick(Qt.Key_Return)
            tryVerify(() => SigninTest.signIns().length === 2, 10000)
            compare(SigninTest.signIns()[1], { Username: "dana", Password: "pw", TwoFactorCode: "424242" })
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "navigatorTestPage", 10000)
            tryCompare(host, "openCount", 0)
        }
    }
}
