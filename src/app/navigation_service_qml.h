#pragma once

#include "services/navigator_service.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// NavigationService as the QML singleton of the same name; the engine never owns it.
struct NavigationServiceForeign {
    Q_GADGET
    QML_FOREIGN(NavigationService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(NavigationService)

public:
    static NavigationService* create(QQmlEngine*, QJSEngine*) {
        NavigationService* service = &NavigationService::instance();
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
        return service;
    }
};
