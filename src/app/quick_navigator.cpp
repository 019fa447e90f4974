#include "app/quick_navigator.h"

#include "services/navigator_service.h"

QuickNavigator::QuickNavigator(QObject* parent) : QObject(parent) {
    NavigationService::instance().attach(this);
}

QuickNavigator::~QuickNavigator() {
    NavigationService::instance().detach(this);
}

void QuickNavigator::setStack(QQuickItem* stack) {
    if (_stack == stack)
        return;
    _stack = stack;
    emit stackChanged();
}

int QuickNavigator::stackIndexOf(const QObject* object) const {
    const auto* item = qobject_cast<const QQuickItem*>(object);
    if (!_stack || !item)
        return -1;
    const int depth = _stack->property("depth").toInt();
    for (int index = depth - 1; index >= 0; --index) {
        QQuickItem* page = nullptr;
        // StackView::get(index), without loading a page that is not built.
        QMetaObject::invokeMethod(_stack, "get", Q_RETURN_ARG(QQuickItem*, page), Q_ARG(int, index));
        if (page && (page == item || page->isAncestorOf(item)))
            return index;
    }
    return -1;
}
