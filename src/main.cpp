#include "app/screenshot_capture.h"
#include "core/async/run_detached.h"
#include "core/ui/application_fonts.h"
#include "data/api/brenvox_api_client.h"
#include "data/repository/session_navigation.h"
#include "services/app_config_service.h"
#include "services/navigator_service.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

// Framework errors are reported on the console in the toolkit's default form, and nothing else happens.
void installFrameworkErrorHandler(QQmlApplicationEngine& engine) {
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            qWarning().noquote() << warning.toString();
    });
}

QCoro::Task<> start(QQmlApplicationEngine& engine) {
    co_await AppConfigService::initialize();
    BrenvoxApiClient::initialize();
    ScreenshotCapture::installIfRequested(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Brenvox/app/App.qml")));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenvox"));
    QApplication::setApplicationName(QStringLiteral("Brenvox Mobile HMI"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ApplicationFonts::load();

    QQmlApplicationEngine engine;
    installFrameworkErrorHandler(engine);
    // The session wipe replaces the whole route stack through the window's navigator.
    SessionNavigation::setNavigator(
        [](const QString& route) { NavigationService::instance().pushNamedAndRemoveUntil(route, true); });
    // Uncaught async failures are written as one line by runDetached and the application goes on.
    runDetached(start(engine), QStringLiteral("Startup"));
    return application.exec();
}
