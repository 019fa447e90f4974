#include "app/app_start.h"
#include "app/first_frame_exit.h"
#include "app/screenshot_capture.h"
#include "app/view_warm_up.h"
#include "core/async/run_detached.h"
#include "core/ui/application_fonts.h"
#include "data/api/allocator_setup.h"
#include "data/api/brenvox_api_client.h"
#include "services/app_config_service.h"
#include "services/navigator_service.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

// The base URL is resolved before the REST client exists, so no request goes to an unresolved URL, and
// before the view is made. Meanwhile the view is compiled on the engine's loading thread and the renderer's
// driver check, started before the fonts, runs beside it: each would otherwise come after the other.
QCoro::Task<> start(QQmlApplicationEngine& engine, QCoro::Task<> checkingRenderer) {
    ViewWarmUp::compileInBackground(engine, applicationViewUrl());
    co_await AppConfigService::initialize();
    co_await std::move(checkingRenderer);
    BrenvoxApiClient::initialize();
    ScreenshotCapture::installIfRequested(engine);
    FirstFrameExit::installIfRequested(engine);
    loadApplicationView(engine);
    // The sign-in screen most often follows the splash: it is compiled while the splash's first frame is
    // drawn.
    ViewWarmUp::compileInBackground(engine, NavigationService::instance().pageOf(QStringLiteral("/login")));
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
    QCoro::Task<> checkingRenderer = ViewWarmUp::checkRenderer();
    ApplicationFonts::load();

    QQmlApplicationEngine engine;
    prepareApplication(engine);
    // Uncaught async failures are written as one line by runDetached and the application goes on.
    runDetached(start(engine, std::move(checkingRenderer)), QStringLiteral("Startup"));
    return application.exec();
}
