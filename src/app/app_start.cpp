#include "app/app_start.h"

#include "app/app_services.h"
#include "app/expose_repaint.h"
#include "app/first_frame_exit.h"
#include "app/view_warm_up.h"
#include "core/async/run_detached.h"
#include "core/ui/application_fonts.h"
#include "data/api/allocator_setup.h"
#include "data/api/brenvox_api_client.h"
#include "services/app_config_service.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"

#include <QApplication>
#include <QDebug>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QQuickStyle>
#include <QUrl>
#include <utility>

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
    navigation.registerRoute(QStringLiteral("/flow_meters"), page("screens/flow_meters/FlowMetersPage.qml"));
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
    // Before the window's first frame, which comes from the event loop.
    for (QObject* root : engine.rootObjects())
        if (auto* window = qobject_cast<QQuickWindow*>(root))
            ExposeRepaint::install(*window);
}

namespace {

// The base URL is resolved before the REST client exists, so no request goes to an unresolved URL, and
// before the view is made. Meanwhile the view is compiled on the engine's loading thread and the renderer's
// driver check, started before the fonts, runs beside it: each would otherwise come after the other. The
// session entries are read from the secret store in the same waits, so that the session check, which the
// splash starts after its first frame, finds them there instead of waiting for the store while the splash
// draws.
QCoro::Task<> start(QQmlApplicationEngine& engine, QCoro::Task<> checkingRenderer,
                    BeforeViewLoads beforeViewLoads) {
    ViewWarmUp::compileInBackground(engine, applicationViewUrl());
    SecureStorageService::instance().readSessionAhead();
    co_await AppConfigService::initialize();
    co_await std::move(checkingRenderer);
    BrenvoxApiClient::initialize();
    if (beforeViewLoads)
        beforeViewLoads(engine);
    FirstFrameExit::installIfRequested(engine);
    loadApplicationView(engine);
    // The sign-in screen most often follows the splash: it is compiled while the splash's first frame is
    // drawn.
    ViewWarmUp::compileInBackground(engine, NavigationService::instance().pageOf(QStringLiteral("/login")));
}

} // namespace

int runApplication(int argc, char* argv[], BeforeViewLoads beforeViewLoads) {
    AllocatorSetup::apply();
    // Lines as the components write them: each carries its own prefix, the category only selects.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenvox"));
    QApplication::setApplicationName(QStringLiteral("Brenvox Mobile HMI"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QCoro::Task<> checkingRenderer = ViewWarmUp::checkRenderer();
    ApplicationFonts::load();

    QQmlApplicationEngine engine;
    prepareApplication(engine);
    // Uncaught async failures are written as one line by runDetached and the application goes on.
    runDetached(start(engine, std::move(checkingRenderer), std::move(beforeViewLoads)),
                QStringLiteral("Startup"));
    return application.exec();
}
