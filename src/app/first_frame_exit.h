#pragma once

class QQmlApplicationEngine;

// Developer aid behind bench/bench_startup: when BRENVOX_QUIT_AFTER_FIRST_FRAME holds the objectName of
// an item (for example "signinScreen"), writes the steady-clock time of the first frame swapped with that
// item in the window, in nanoseconds, and quits.
class FirstFrameExit {
public:
    static void installIfRequested(QQmlApplicationEngine& engine);
};
