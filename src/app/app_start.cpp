#include "app/app_start.h"

#include "app/app_services.h"
#include "services/navigator_service.h"

#include <QDebug>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QUrl>

namespace {

// Framework errors are reported on the console in the toolkit's default form, and nothing else happens.
void installFrameworkErrorHandler(QQmlApplicationEngine& engine) {
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            qWarning().noquote() << warning.toString();
    });
}

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Brenvox/") + QLatin1String(file));
}

void registerAppRoutes() {
    NavigationService& navigation = NavigationService::instance();
    navigation.registerRoute(QStringLiteral("/login"), page("screens/signin/SigninScreen.qml"));
    navigation.registerRoute(QStringLiteral("/trend"), page("screens/trend/TrendPage.qml"));
    navigation.registerRoute(QStringLiteral("/home"), page("screens/home/HomePage.qml"));
    navigation.registerRoute(QStringLiteral("/users"), page("screens/users/UsersPage.qml"));
    navigation.registerRoute(QStringLiteral("/devices"), page("screens/devices/DevicesPage.qml"));
    navigation.registerRoute(QStringLiteral("/alerts"), page("screens/alerts/AlertsPage.qml"));
    navigation.registerRoute(QStringLiteral("/alert_contacts"),
                             page("screens/alert_contacts/AlertContactsPage.qml"));
    navigation.registerRoute(QStringLiteral("/flow_meters"),
                             page("screens/flow_meters_screen/FlowMetersPage.qml"));
}

} // namespace

void prepareApplication(QQmlApplicationEngine& engine) {
    // The only locale the client supports, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    engine.setUiLanguage(QStringLiteral("en-US"));
    installFrameworkErrorHandler(engine);
    registerAppRoutes();
    AppServices::instance().connectApplication();
}

QUrl applicationViewUrl() {
    return page("app/App.qml");
}

void loadApplicationView(QQmlApplicationEngine& engine) {
    engine.load(applicationViewUrl());
}
