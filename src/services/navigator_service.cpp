/*
 * Maps route names to page URLs and forwards push, replace and pop to whichever Navigator is
 * attached. Calls are refused with a warning when no navigator is attached or the route is
 * unknown. The navigator reports its depth back through reportStackMoved, and isOnTop compares
 * against that depth.
 */
#include "services/navigator_service.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logNavigation, "brenvox.navigation")
} // namespace

NavigationService& NavigationService::instance() {
    // Allocated on first call and never deleted.
    static NavigationService* service = new NavigationService();
    return *service;
}

void NavigationService::registerRoute(const QString& route, const QUrl& page) {
    // Registering the same name again replaces its page.
    _routes.insert(route, page);
}

void NavigationService::attach(Navigator* navigator) {
    _navigator = navigator;
    emit navigatorChanged();
}

void NavigationService::detach(Navigator* navigator) {
    if (_navigator != navigator)
        return;
    _navigator = nullptr;
    // Depth is cleared so isOnTop stays false until a navigator reports again; attach does not
    // reset it.
    _depth = 0;
    emit navigatorChanged();
}

bool NavigationService::_canNavigate(const char* what, const QString& route) const {
    if (!_navigator) {
        qCWarning(logNavigation).noquote()
            << QStringLiteral("NavigationService: no navigator to %1 %2").arg(QLatin1String(what), route);
        return false;
    }
    if (!_routes.contains(route)) {
        qCWarning(logNavigation).noquote() << QStringLiteral("NavigationService: no route %1").arg(route);
        return false;
    }
    return true;
}

bool NavigationService::pushNamed(const QString& route) {
    if (!_canNavigate("push", route))
        return false;
    _navigator->push(_routes.value(route));
    return true;
}

bool NavigationService::pushReplacementNamed(const QString& route) {
    if (!_canNavigate("replace with", route))
        return false;
    _navigator->replace(_routes.value(route));
    return true;
}

bool NavigationService::pushNamedAndRemoveUntil(const QString& route, bool removeAll) {
    // Without removeAll this is a plain push, and routeStackReplaced is not emitted.
    if (!removeAll)
        return pushNamed(route);
    if (!_canNavigate("replace all with", route))
        return false;
    _navigator->replaceAll(_routes.value(route));
    emit routeStackReplaced();
    return true;
}

bool NavigationService::pop() {
    // Only the navigator's presence is checked; popping an empty stack is left to the navigator.
    if (!_navigator)
        return false;
    _navigator->pop();
    return true;
}

const QObject* NavigationService::nearestTop(const QList<const QObject*>& objects) const {
    const QObject* nearest = nullptr;
    // Starts below -1, so the first object is taken even when it is on no page; >= lets a later
    // object win ties. For indices 1, -1, 1 the third object is returned.
    int nearestIndex = -2;
    for (const QObject* object : objects) {
        const int index = _navigator ? _navigator->stackIndexOf(object) : -1;
        if (index >= nearestIndex) {
            nearest = object;
            nearestIndex = index;
        }
    }
    return nearest;
}

bool NavigationService::isOnTop(const QObject* object) const {
    // The top page sits at depth - 1; with three pages that is index 2.
    return _navigator && _depth > 0 && _navigator->stackIndexOf(object) == _depth - 1;
}

int NavigationService::stackIndexOf(const QObject* object) const {
    return _navigator ? _navigator->stackIndexOf(object) : -1;
}

void NavigationService::reportStackMoved(int depth) {
    _depth = depth;
    emit stackMoved();
}
