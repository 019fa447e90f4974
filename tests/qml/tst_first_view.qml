import QtQuick
import QtTest
import Brenvox

// The first view shows the page of each session state, and the plain text "Error" for any other.
TestCase {
    name: "FirstView"
    when: windowShown
    width: 1000
    height: 900

    Component {
        id: firstViewComponent
        FirstView { width: 1000; height: 900 }
    }

    function test_viewByState_data() {
        return [
            { tag: "signed out", state: AppShell.AuthUnauthenticated, shown: "signinScreen" },
            { tag: "signed in", state: AppShell.AuthAuthenticated, shown: "homePage" },
            { tag: "unknown", state: AppShell.AuthOther, shown: "firstViewError" },
        ]
    }

    function test_viewByState(data) {
        const view = createTemporaryObject(firstViewComponent, this, { authState: data.state })
        const item = findChild(view, data.shown)
        verify(item !== null, "no " + data.shown)
        for (const other of ["splash", "signinScreen", "homePage", "firstViewError"]) {
            if (other !== data.shown)
                compare(findChild(view, other), null, other + " is not shown")
        }
        if (data.shown === "firstViewError") {
            compare(item.text, "Error")
            compare(item.parent.children.length, 1)
        }
    }

    function test_offTheStackShowsNothing() {
        const view = createTemporaryObject(firstViewComponent, this,
                                           { authState: AppShell.AuthUnauthenticated, following: false })
        compare(findChild(view, "signinScreen"), null)
    }
}
