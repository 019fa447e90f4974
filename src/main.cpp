#include "app/app_start.h"
#include "app/first_frame_exit.h"
#include "app/screenshot_capture.h"
#include "core/async/run_detached.h"
#include "core/ui/application_fonts.h"
#include "data/api/allocator_setup.h"
#include "data/api/brenvox_api_client.h"
#include "services/app_config_service.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

// The base URL is resolved before the REST client exists, so no request goes to an unresolved URL.
QCoro::Task<> start(QQmlApplicationEngine& engine) {
    co_await AppConfigService::initialize();
    BrenvoxApiClient::initialize();
    ScreenshotCapture::installIfRequested(engine);
    FirstFrameExit::installIfRequested(engine);
    loadApplicationView(engine);
}

} // namespace

int main(int argc, char* argv[]) {
    AllocatorSetup::apply();
    // Lines as the components write them: each carries its own prefix, the category only selects.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenvox"));
    QApplication::setApplicationName(QStringLiteral("Brenvox Mobile HMI"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ApplicationFonts::load();

    QQmlApplicationEngine engine;
    prepareApplication(engine);
    // Uncaught async failures are written as one line by runDetached and the application goes on.
    runDetached(start(engine), QStringLiteral("Startup"));
    return application.exec();
}
