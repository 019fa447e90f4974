/*
 * When the environment variable names an item, watches each window the engine creates. Once a
 * frame containing that item has been swapped, it logs the steady-clock time and quits with code
 * 0. Three shared atomic flags carry the state between the user-interface thread and the render
 * thread: seen is set from afterAnimating, armed from afterSynchronizing, and done from
 * frameSwapped, which lets only the first qualifying swap post the exit.
 */
#include "app/first_frame_exit.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <chrono>
#include <memory>

namespace {
Q_LOGGING_CATEGORY(logFirstFrame, "brenvox.firstframe")

void watch(QQuickWindow* window, const QString& itemName) {
    // Seen before a frame whose scene holds the item, and armed once that frame's scene is synchronised: the
    // render thread may still be swapping the frame before it when the item is first seen.
    auto seen = std::make_shared<std::atomic<bool>>(false);
    auto armed = std::make_shared<std::atomic<bool>>(false);
    // done makes the frameSwapped handler act once, even if more frames swap before the queued
    // exit runs.
    auto done = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, itemName, seen] {
        // findChild searches the window's object tree by objectName; the flag stops further
        // searches once the item has been found.
        if (!seen->load() && window->findChild<QQuickItem*>(itemName))
            seen->store(true);
    });
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [seen, armed] {
            // A direct connection, so this runs during synchronisation on the render thread; only
            // a frame synchronised after the item was seen can arm the flag.
            if (seen->load())
                armed->store(true);
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [armed, done] {
            if (!armed->load() || done->exchange(true))
                return;
            // The time is taken at the swap itself, before the hop to the application's thread.
            const auto swapped = std::chrono::steady_clock::now().time_since_epoch();
            const qint64 nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(swapped).count();
            // Logging and exit are queued to the application object, so they run on its thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [nanoseconds] {
                    qCInfo(logFirstFrame).noquote()
                        << QStringLiteral("FirstFrame: swapped at %1 ns").arg(nanoseconds);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace

void FirstFrameExit::installIfRequested(QQmlApplicationEngine& engine) {
    const QString itemName = qEnvironmentVariable("BRENVOX_QUIT_AFTER_FIRST_FRAME");
    // When the variable is unset or empty, nothing is installed.
    if (itemName.isEmpty())
        return;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine,
                     [itemName](QObject* created, const QUrl&) {
                         // Only root objects that are windows are watched.
                         if (auto* window = qobject_cast<QQuickWindow*>(created))
                             watch(window, itemName);
                     });
}
