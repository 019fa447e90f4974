/*
 * When the file variable is set, arms a one-shot timer that grabs the engine's first root window,
 * saves it to that file, logs the result and quits with 0 on success or 1 otherwise.
 */
#include "app/screenshot_capture.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

void ScreenshotCapture::installIfRequested(QQmlApplicationEngine& engine) {
    const QString file = qEnvironmentVariable("BRENVOX_SCREENSHOT_FILE");
    if (file.isEmpty())
        return;
    bool ok = false;
    // A missing or non-numeric delay falls back to 3000 ms.
    int delayMs = qEnvironmentVariableIntValue("BRENVOX_SCREENSHOT_DELAY_MS", &ok);
    if (!ok)
        delayMs = 3000;
    // The engine is the timer's context, so the timer is dropped if the engine is destroyed first.
    QTimer::singleShot(delayMs, &engine, [&engine, file] {
        auto* window = engine.rootObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        const bool saved = window && window->grabWindow().save(file);
        qInfo().noquote() << (saved ? "Screenshot: saved " : "Screenshot: could not save ") + file;
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
