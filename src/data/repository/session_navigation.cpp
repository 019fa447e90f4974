#include "data/repository/session_navigation.h"

void SessionNavigation::setNavigator(Navigator navigator) {
    _navigator() = std::move(navigator);
}

bool SessionNavigation::hasNavigator() {
    return bool(_navigator());
}

void SessionNavigation::replaceAllWith(const QString& route) {
    // A copy, so a navigator that replaces itself while navigating stays alive for this call.
    const Navigator navigator = _navigator();
    if (navigator)
        navigator(route);
}

SessionNavigation::Navigator& SessionNavigation::_navigator() {
    static Navigator navigator;
    return navigator;
}
