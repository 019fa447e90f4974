#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <vector>

// The application's life-cycle as the window shows it: paused when the window is minimised or hidden,
// resumed when it is shown again. A window that is shown for the first time resumes nothing.
class LifecycleService : public QObject {
    Q_OBJECT

public:
    static LifecycleService& instance();

    // Follows the window's visibility while it lives; a window already followed is not followed twice.
    void watchWindow(QWindow* window);
    // One visibility change of a followed window (the window's signal, or a test).
    void handleVisibility(QWindow::Visibility visibility);

    bool isPaused() const { return _paused; }

signals:
    void paused();
    void resumed();

private:
    LifecycleService() = default;

    std::vector<QPointer<QWindow>> _windows;
    bool _paused = false;
};
