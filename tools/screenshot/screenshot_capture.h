#pragma once

class QQmlApplicationEngine;

// Behind tools/screenshot.sh: when BRENVOX_SCREENSHOT_FILE is set, takes the window to
// BRENVOX_SCREENSHOT_ROUTE, runs its action, saves a picture of the window after
// BRENVOX_SCREENSHOT_DELAY_MS (default 3000) and quits.
class ScreenshotCapture {
public:
    static void installIfRequested(QQmlApplicationEngine& engine);
};
