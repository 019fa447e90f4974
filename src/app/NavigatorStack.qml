import QtQuick
import QtQuick.Controls
import Brenvox

// The window's route stack: carries out what NavigationService asks for. Every push builds a new page.
StackView {
    id: stack
    objectName: "navigatorStack"

    QuickNavigator {
        stack: stack
        onPushRequested: page => stack.push(page)
        onReplaceRequested: page => stack.replace(page)
        onReplaceAllRequested: page => {
            stack.clear(StackView.Immediate)
            stack.push(page, {}, StackView.Immediate)
        }
        onPopRequested: stack.pop()
    }
}
