#include "app/app_start.h"
#include "screenshot_capture.h"

#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// The client's own start-up with the picture's route, actions and capture added before its window loads.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("BRENVOX_SCREENSHOT_FILE")) {
        std::fputs("brenvox-screenshot: set BRENVOX_SCREENSHOT_FILE (tools/screenshot.sh does)\n", stderr);
        return EXIT_FAILURE;
    }
    return runApplication(argc, argv, &ScreenshotCapture::installIfRequested);
}
