/*
 * Binds a StackView to the navigation service. Construction attaches the navigator and destruction
 * detaches it. setStack connects the stack's depth and currentItem notifications to
 * _reportStackMoved, which reports the depth to the service only while this navigator is its
 * navigatorKey. stackIndexOf walks the stack from the top to find the page that holds a given
 * item.
 */
#include "app/quick_navigator.h"

#include "services/navigator_service.h"

#include <QMetaMethod>
#include <QMetaProperty>

QuickNavigator::QuickNavigator(QObject* parent) : QObject(parent) {
    NavigationService::instance().attach(this);
}

QuickNavigator::~QuickNavigator() {
    NavigationService::instance().detach(this);
}

void QuickNavigator::setStack(QQuickItem* stack) {
    if (_stack == stack)
        return;
    // The old connections are dropped first, so a previous stack no longer reports moves.
    disconnect(_depthConnection);
    disconnect(_currentItemConnection);
    _stack = stack;
    if (_stack) {
        // A replace keeps the depth but changes the top page.
        const QMetaObject* type = _stack->metaObject();
        // The slot is looked up through the meta-object so it can be connected to notify signals
        // found by property name.
        const QMetaMethod moved = metaObject()->method(metaObject()->indexOfSlot("_reportStackMoved()"));
        _depthConnection =
            connect(_stack, type->property(type->indexOfProperty("depth")).notifySignal(), this, moved);
        _currentItemConnection =
            connect(_stack, type->property(type->indexOfProperty("currentItem")).notifySignal(), this, moved);
    }
    emit stackChanged();
    // Reports the new depth at once: 0 when the stack was cleared.
    _reportStackMoved();
}

void QuickNavigator::_reportStackMoved() {
    if (NavigationService::instance().navigatorKey() == this)
        NavigationService::instance().reportStackMoved(_stack ? _stack->property("depth").toInt() : 0);
}

int QuickNavigator::stackIndexOf(const QObject* object) const {
    const auto* item = qobject_cast<const QQuickItem*>(object);
    if (!_stack || !item)
        return -1;
    const int depth = _stack->property("depth").toInt();
    // Walks from top to bottom; for example, depth 3 checks indices 2, 1 and 0, and the first page
    // that is or contains the item gives the answer.
    for (int index = depth - 1; index >= 0; --index) {
        QQuickItem* page = nullptr;
        // StackView::get(index), without loading a page that is not built.
        QMetaObject::invokeMethod(_stack, "get", Q_RETURN_ARG(QQuickItem*, page), Q_ARG(int, index));
        if (page && (page == item || page->isAncestorOf(item)))
            return index;
    }
    // -1 when no page on the stack holds the item.
    return -1;
}
