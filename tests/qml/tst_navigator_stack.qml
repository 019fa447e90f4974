import QtQuick
import QtQuick.Controls
import QtTest
import Brenvox

TestCase {
    name: "NavigatorStack"
    when: windowShown
    width: 400
    height: 300

    Component {
        id: stackComponent
        NavigatorStack {
            width: 400
            height: 300
            initialItem: Item { objectName: "firstView" }
        }
    }

    function test_routes() {
        const page = Qt.resolvedUrl("NavigatorTestPage.qml")
        NavigationService.registerRoute("/test", page)
        verify(!NavigationService.pushNamed("/test"), "no navigator yet")

        const stack = createTemporaryObject(stackComponent, this)
        verify(NavigationService.hasNavigator)
        verify(!NavigationService.pushNamed("/unknown"))

        verify(NavigationService.pushNamed("/test"))
        tryCompare(stack, "depth", 2)
        const first = stack.currentItem
        verify(NavigationService.pushNamed("/test"))
        tryCompare(stack, "depth", 3)
        verify(stack.currentItem !== first, "every push builds a new page")

        verify(NavigationService.pushNamedAndRemoveUntil("/test", true))
        compare(stack.depth, 1)
        compare(stack.currentItem.objectName, "navigatorTestPage")

        verify(NavigationService.pushReplacementNamed("/test"))
        tryCompare(stack, "depth", 1)
        verify(NavigationService.pushNamed("/test"))
        tryCompare(stack, "depth", 2)
        verify(NavigationService.pop())
        tryCompare(stack, "depth", 1)

        stack.destroy()
        tryVerify(() => !NavigationService.hasNavigator)
    }
}
