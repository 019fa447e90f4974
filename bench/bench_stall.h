#pragma once

#include "bench_timing.h"

#include "data/api/allocator_setup.h"
#include "data/api/brenvox_api_client.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

// What the stall benchmarks share: a 1 ms heartbeat on the user-interface thread whose longest gap is
// the longest time that thread could not draw, and a wait that keeps the event loop running.
namespace bench {

class Heartbeat {
public:
    Heartbeat() {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(1);
        QObject::connect(&_timer, &QTimer::timeout, [this] { beat(); });
    }

    void start() {
        _longest = 0;
        _longestDuring.clear();
        _last = Clock::now();
        _timer.start();
    }
    void stop() {
        beat();
        _timer.stop();
    }
    // What the thread was doing; the longest gap is reported with the phase it began in.
    void setPhase(std::string phase) { _phase = std::move(phase); }

    double longestMs() const { return _longest; }
    const std::string& longestDuring() const { return _longestDuring; }

private:
    void beat() {
        const Clock::time_point now = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - _last).count();
        if (gap > _longest) {
            _longest = gap;
            _longestDuring = _gapPhase;
        }
        _last = now;
        _gapPhase = _phase;
    }

    QTimer _timer;
    Clock::time_point _last;
    double _longest = 0;
    std::string _phase;
    std::string _gapPhase;
    std::string _longestDuring;
};

// Runs the event loop until done() holds; false after the time-out.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The allocator set up as the client sets it up, test paths, and the offscreen platform unless one is
// named; call before the application object.
inline void prepareQuietStart() {
    AllocatorSetup::apply();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

// The client pointed at the stand-in, and the demo account's ids stored as a signed-in session has them.
inline void useDemoSession(const QTemporaryDir& scratch, const QUrl& apiBaseUrl) {
    StorageService::setDirectoryForTests(scratch.path());
    BrenvoxApiClient::initializeForTests(apiBaseUrl);
    SecureStorageService& storage = SecureStorageService::instance();
    QCoro::waitFor(storage.saveAccountId(demo::accountId));
    QCoro::waitFor(storage.saveUserId(demo::operatorUserId));
}

inline void printStallRow(const char* load, double onUiThread, double onPool, const std::string& uiWhere,
                          const std::string& poolWhere) {
    std::printf("%-34s %10.1f %10.1f %8.2f   %s | %s\n", load, onUiThread, onPool, onPool / onUiThread,
                uiWhere.c_str(), poolWhere.c_str());
}

} // namespace bench
