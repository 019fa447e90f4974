// The baseline of bench_startup: a bare Qt Quick window of the client's size that shows one Text. It writes
// the steady-clock time of its first frame swap, in nanoseconds, and quits.
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <atomic>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { visible: true; width: 1280; height: 900; title: \"Brenvox Mobile HMI\"\n"
                    "    Text { anchors.centerIn: parent; text: \"Brenvox Mobile HMI\" } }\n");
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 2;
    std::atomic<bool> done{false};
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&done] {
            if (done.exchange(true))
                return;
            const auto swapped = std::chrono::steady_clock::now().time_since_epoch();
            const long long nanoseconds =
                std::chrono::duration_cast<std::chrono::nanoseconds>(swapped).count();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [nanoseconds] {
                    std::fprintf(stderr, "FirstFrame: swapped at %lld ns\n", nanoseconds);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return application.exec();
}
