import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox
import BrenvoxHmiEditorLayoutTest

// The home page's body at 1280 x 900 (under a 40-px app bar, over an 80-px bottom bar) in each mode of
// the editor: the bottom-right controls, the refresh spinner and the green create button never cover
// one another, and a control stays in its place whatever the mode hides.
Item {
    id: root
    width: 1280
    height: 900

    Component {
        id: bodyComponent
        HomeBody {
            x: 0
            y: 40
            width: root.width
            height: root.height - 40 - 80
        }
    }

    TestCase {
        id: testCase
        name: "HmiEditorLayout"
        when: windowShown

        function cleanup() { HmiEditorLayoutTest.reset() }

        function makeBody() {
            const body = createTemporaryObject(bodyComponent, root, { editorState: HmiEditorLayoutTest.createEditor() })
            verify(body !== null)
            tryCompare(body.editorState, "mode", HmiEditorState.Viewing)
            return body
        }
        function named(body, name) {
            const item = findChild(body, name)
            verify(item !== null, "no item " + name)
            return item
        }
        function sceneRect(item) {
            const corner = item.mapToItem(root, 0, 0)
            return Qt.rect(corner.x, corner.y, item.width, item.height)
        }
        function intersects(a, b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
        }
        // The four places, whether their control is shown or not.
        function places(body) {
            return {
                "Fit to Screen": sceneRect(named(body, "option_Fit to Screen")),
                "New HMI": sceneRect(named(body, "option_New HMI")),
                "spinner": sceneRect(named(body, "hmiEditorRefreshing")),
                "create button": sceneRect(named(body, "homeCreateButton")),
            }
        }
        function checkApart(body, label) {
            const rects = places(body)
            const names = Object.keys(rects)
            for (let i = 0; i < names.length; ++i) {
                const r = rects[names[i]]
                verify(r.width > 0 && r.height > 0, label + ": " + names[i] + " has no size")
                verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= root.width && r.y + r.height <= root.height,
                       label + ": " + names[i] + " is out of the window")
                for (let j = i + 1; j < names.length; ++j)
                    verify(!intersects(r, rects[names[j]]), label + ": " + names[i] + " covers " + names[j])
            }
            verify(named(body, "option_Fit to Screen").visible, label + ": Fit to Screen is hidden")
            return rects
        }
        // "Fit to Screen" takes the press, the create button behind it does not.
        function checkFitUsable(body, label) {
            const fit = named(body, "option_Fit to Screen")
            fitSpy.target = fit
            createSpy.target = body
            fitSpy.clear()
            createSpy.clear()
            mouseClick(fit, fit.width / 2, fit.height / 2)
            compare(fitSpy.count, 1, label + ": Fit to Screen took no press")
            compare(createSpy.count, 0, label + ": the press created an HMI")
        }

        SignalSpy { id: fitSpy; signalName: "pressed" }
        SignalSpy { id: createSpy; signalName: "createRequested" }

        function test_controlsKeepApartInEveryMode() {
            const body = makeBody()
            const state = body.editorState
            const viewing = checkApart(body, "viewing")
            verify(named(body, "option_New HMI").visible)
            checkFitUsable(body, "viewing")

            HmiEditorLayoutTest.holdRefresh(1500)
            tryCompare(state, "mode", HmiEditorState.Refreshing)
            verify(named(body, "hmiEditorRefreshing").visible)
            compare(checkApart(body, "refresh while viewing")["Fit to Screen"], viewing["Fit to Screen"])
            tryCompare(state, "mode", HmiEditorState.Viewing, 5000)

            state.startEdit()
            tryCompare(state, "mode", HmiEditorState.Editing)
            verify(!named(body, "option_New HMI").visible)
            compare(checkApart(body, "editing")["Fit to Screen"], viewing["Fit to Screen"])
            checkFitUsable(body, "editing")

            HmiEditorLayoutTest.holdRefresh(1500)
            tryCompare(state, "mode", HmiEditorState.Refreshing)
            verify(named(body, "hmiEditorRefreshing").visible)
            compare(checkApart(body, "refresh while editing")["Fit to Screen"], viewing["Fit to Screen"])
            tryVerify(() => state.mode !== HmiEditorState.Refreshing, 5000)

            if (state.mode !== HmiEditorState.Editing) {
                state.startEdit()
                tryCompare(state, "mode", HmiEditorState.Editing)
            }
            HmiEditorLayoutTest.holdSave(1500)
            state.save()
            tryCompare(state, "mode", HmiEditorState.Saving)
            verify(named(body, "hmiEditorSaving").visible)
            compare(checkApart(body, "saving")["Fit to Screen"], viewing["Fit to Screen"])
            const saving = sceneRect(named(body, "hmiEditorSaving"))
            const rects = places(body)
            for (const name of Object.keys(rects))
                verify(!intersects(saving, rects[name]), "the save spinner covers " + name)
            checkFitUsable(body, "saving")
            tryVerify(() => state.mode !== HmiEditorState.Saving, 5000)
        }
    }
}
