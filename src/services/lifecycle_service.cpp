/*
 * Turns the visibility changes of watched windows into paused and resumed signals, using guarded
 * pointers so that destroyed windows drop out. A single flag is shared by all windows, and a
 * signal is emitted only when that flag flips.
 */
#include "services/lifecycle_service.h"

#include <algorithm>

LifecycleService& LifecycleService::instance() {
    static LifecycleService service;
    return service;
}

void LifecycleService::watchWindow(QWindow* window) {
    if (!window)
        return;
    // Destroyed windows are removed first, so a new window at a freed address is not taken for one
    // already watched.
    std::erase_if(_windows, [](const QPointer<QWindow>& watched) { return watched.isNull(); });
    if (std::ranges::any_of(_windows,
                            [window](const QPointer<QWindow>& watched) { return watched == window; }))
        return;
    _windows.emplace_back(window);
    connect(window, &QWindow::visibilityChanged, this, &LifecycleService::handleVisibility);
}

void LifecycleService::handleVisibility(QWindow::Visibility visibility) {
    const bool away = visibility == QWindow::Minimized || visibility == QWindow::Hidden;
    // Because _paused starts false, a window's first show changes nothing.
    if (away == _paused)
        return;
    _paused = away;
    if (away)
        emit paused();
    else
        emit resumed();
}
