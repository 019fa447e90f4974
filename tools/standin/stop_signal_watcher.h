#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the stopRequested signal on the event loop (self-pipe), so the process
// can clean up instead of dying in the handler. One instance per process.
class StopSignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit StopSignalWatcher(QObject* parent = nullptr);
    ~StopSignalWatcher() override;

signals:
    void stopRequested(int signalNumber);

private:
    static void handleSignal(int signalNumber);

    QSocketNotifier* _notifier = nullptr;
};
