#include "services/navigator_service.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>

NavigationService& NavigationService::instance() {
    static NavigationService* service = new NavigationService();
    return *service;
}

NavigationService* NavigationService::create(QQmlEngine*, QJSEngine*) {
    NavigationService* service = &instance();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

void NavigationService::registerRoute(const QString& route, const QUrl& page) { _routes.insert(route, page); }

void NavigationService::attach(QQuickItem* stackView) {
    _stackView = stackView;
    emit navigatorChanged();
}

void NavigationService::detach(QQuickItem* stackView) {
    if (_stackView != stackView)
        return;
    _stackView = nullptr;
    emit navigatorChanged();
}

bool NavigationService::canNavigate(const char* what, const QString& route) const {
    if (!_stackView) {
        qWarning().noquote() << QStringLiteral("NavigationService: no navigator to %1 %2").arg(QLatin1String(what), route);
        return false;
    }
    if (!_routes.contains(route)) {
        qWarning().noquote() << QStringLiteral("NavigationService: no route %1").arg(route);
        return false;
    }
    return true;
}

bool NavigationService::pushNamed(const QString& route) {
    if (!canNavigate("push", route))
        return false;
    emit pushRequested(_routes.value(route));
    return true;
}

bool NavigationService::pushReplacementNamed(const QString& route) {
    if (!canNavigate("replace with", route))
        return false;
    emit replaceRequested(_routes.value(route));
    return true;
}

bool NavigationService::pushNamedAndRemoveUntil(const QString& route, bool removeAll) {
    if (!removeAll)
        return pushNamed(route);
    if (!canNavigate("replace all with", route))
        return false;
    emit replaceAllRequested(_routes.value(route));
    return true;
}

bool NavigationService::pop() {
    if (!_stackView)
        return false;
    emit popRequested();
    return true;
}
