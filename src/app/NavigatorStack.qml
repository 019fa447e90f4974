import QtQuick
import QtQuick.Controls
import Brenvox

// The window's route stack: carries out what NavigationService asks for. Every push builds a new page.
StackView {
    id: stack
    objectName: "navigatorStack"

    Component.onCompleted: NavigationService.attach(stack)
    Component.onDestruction: NavigationService.detach(stack)

    Connections {
        target: NavigationService
        function onPushRequested(page) { stack.push(page) }
        function onReplaceRequested(page) { stack.replace(page) }
        function onReplaceAllRequested(page) {
            stack.clear(StackView.Immediate)
            stack.push(page, {}, StackView.Immediate)
        }
        function onPopRequested() { stack.pop() }
    }
}
