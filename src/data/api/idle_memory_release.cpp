/*
 * Counts large reads on the user-interface thread. When the last one ends, a single-shot rest
 * timer starts, and its expiry hands a memory release to the reading pool. A new read stops the
 * timer, so a release needs a full rest with no read under way. The count of releases and the last
 * one's duration are atomics because the pool thread writes them.
 */
#include "data/api/idle_memory_release.h"

#include "data/api/answer_reading.h"
#include "data/api/json_document.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Touched only on the user-interface thread, apart from the count of releases.
int readsUnderWay = 0;
std::chrono::milliseconds rest = IdleMemoryRelease::defaultRest;
std::atomic<int> releasesRun{0};
std::atomic<qint64> lastReleaseMicroseconds{0};

bool onUserInterfaceThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void release() {
    // Skipped while a read is under way; the end of that read starts the timer again.
    if (readsUnderWay > 0)
        return;
    AnswerReading::pool().start([] {
        QElapsedTimer took;
        took.start();
        IdleMemoryRelease::releaseNow();
        // Dividing nanoseconds by 1000 stores microseconds: 2,500,000 ns becomes 2500.
        lastReleaseMicroseconds.store(took.nsecsElapsed() / 1000, std::memory_order_relaxed);
        releasesRun.fetch_add(1, std::memory_order_relaxed);
    });
}

// Made on first use and parented to the application, so it goes with it; none without one.
QTimer* restTimer() {
    static QPointer<QTimer> timer;
    // Without an application no timer exists, so reads are still counted but never lead to a
    // release.
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, &release);
    }
    return timer;
}

} // namespace

IdleMemoryRelease::Read::Read() : _counted(onUserInterfaceThread()) {
    if (!_counted)
        return;
    ++readsUnderWay;
    if (QTimer* timer = restTimer())
        timer->stop();
}

IdleMemoryRelease::Read::~Read() {
    // Only the end of the last counted read starts the rest. With two overlapping reads, the timer
    // starts once, when the second one ends; a negative rest never starts it.
    if (!_counted || --readsUnderWay > 0 || rest.count() < 0)
        return;
    if (QTimer* timer = restTimer())
        timer->start(rest);
}

void IdleMemoryRelease::releaseNow() {
    JsonDocument::releaseLargeSpares();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void IdleMemoryRelease::setRest(std::chrono::milliseconds newRest) {
    rest = newRest;
    // A negative rest also stops a rest already counting down.
    if (QTimer* timer = rest.count() < 0 ? restTimer() : nullptr)
        timer->stop();
}

int IdleMemoryRelease::releases() {
    return releasesRun.load(std::memory_order_relaxed);
}

double IdleMemoryRelease::lastReleaseMilliseconds() {
    return double(lastReleaseMicroseconds.load(std::memory_order_relaxed)) / 1000.0;
}
