#pragma once

class QQmlApplicationEngine;

// Developer aid behind tools/screenshot.sh: when BRENVOX_SCREENSHOT_FILE is set, saves a picture of
// the window after BRENVOX_SCREENSHOT_DELAY_MS (default 3000) and quits.
class ScreenshotCapture {
public:
    static void installIfRequested(QQmlApplicationEngine& engine);
};
