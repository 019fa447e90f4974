#pragma once

#include "data/api/allocator_setup.h"

#include "bench_timing.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>
#include <QSurfaceFormat>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

// Frame times of a Qt Quick window, read from its frame swaps: a scripted gesture applies one step right
// after each swap, so the gap between two swaps is what one step costs the user-interface thread and the
// renderer together.
namespace bench {

// Without a swap interval of 0 every frame waits for the (emulated) vertical blank and all frame times
// read 16.7 ms. Call before the application object is made; the allocator is set up as the client's.
inline void unthrottleFrames() {
    AllocatorSetup::apply();
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

[[noreturn]] inline void failBench(const char* what) {
    std::fprintf(stderr, "bench: %s\n", what);
    std::fflush(nullptr);
    std::_Exit(2);
}

inline QString graphicsApiOf(const QQuickWindow& window) {
    switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    case QSGRendererInterface::Vulkan:
        return QStringLiteral("Vulkan");
    default:
        return QStringLiteral("other");
    }
}

// The left button on the window: pressed, held while the pointer moves, released.
inline void sendMouse(QQuickWindow& window, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, window.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(&window, &event);
}

struct FrameTimes {
    double meanMs = 0.0;
    double medianMs = 0.0;
    double worstMs = 0.0;
};

class FrameSwaps {
public:
    explicit FrameSwaps(QQuickWindow& window) : _window(window) {
        // The swap may come on the render thread; the time is taken there, the next step runs here.
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                _lastSwap.store(Clock::now().time_since_epoch().count());
                _swaps.fetch_add(1);
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &_receiver, [this] { _onSwap(); }, Qt::QueuedConnection);
    }

    int swaps() const { return _swaps.load(); }

    // Waits until no frame has come for idleMs, and until one has come after the swap count `since` (by
    // default the count now) when frameDue.
    void settle(bool frameDue = false, int idleMs = 150, std::optional<int> since = std::nullopt) {
        const int before = since.value_or(_swaps.load());
        const Clock::time_point begin = Clock::now();
        int seen = before;
        Clock::time_point seenAt = begin;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            const int now = _swaps.load();
            if (now != seen) {
                seen = now;
                seenAt = Clock::now();
            }
            if ((now > before || !frameDue) && millisecondsSince(seenAt) >= idleMs)
                loop.quit();
            else if (millisecondsSince(begin) > 20000)
                failBench("the window did not settle");
        });
        poll.start(5);
        loop.exec();
    }

    // Runs step(0) .. step(count - 1), each right after the frame that shows the one before, and gives the
    // gaps between those frames. A frame is asked for after each step, whether or not it changed anything.
    FrameTimes drive(int count, std::function<void(int)> step) {
        settle();
        _step = std::move(step);
        _count = count;
        _next = 0;
        _gaps.clear();
        _gaps.reserve(size_t(count));
        _previous = 0;
        QEventLoop loop;
        _loop = &loop;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &loop,
                         [] { failBench("a step brought no new frame within 10 s"); });
        _watchdog = &watchdog;
        watchdog.start(10000);
        // The first step runs now; its frame starts the clock, so its own cost is not counted.
        _runNext();
        loop.exec();
        _loop = nullptr;
        _watchdog = nullptr;
        _step = nullptr;
        return _summary();
    }

private:
    void _runNext() {
        if (_next >= _count) {
            _loop->quit();
            return;
        }
        _step(_next++);
        _window.update();
    }

    void _onSwap() {
        if (!_loop)
            return;
        const Clock::rep swap = _lastSwap.load();
        if (_previous != 0)
            _gaps.push_back(
                std::chrono::duration<double, std::milli>(Clock::duration(swap - _previous)).count());
        _previous = swap;
        _watchdog->start(10000);
        _runNext();
    }

    FrameTimes _summary() const {
        if (_gaps.empty())
            return {};
        FrameTimes times;
        times.meanMs = std::accumulate(_gaps.begin(), _gaps.end(), 0.0) / double(_gaps.size());
        times.medianMs = median(_gaps);
        times.worstMs = *std::max_element(_gaps.begin(), _gaps.end());
        return times;
    }

    QQuickWindow& _window;
    QObject _receiver;
    std::atomic<int> _swaps{0};
    std::atomic<Clock::rep> _lastSwap{0};
    std::function<void(int)> _step;
    int _count = 0;
    int _next = 0;
    Clock::rep _previous = 0;
    std::vector<double> _gaps;
    QEventLoop* _loop = nullptr;
    QTimer* _watchdog = nullptr;
};

} // namespace bench
