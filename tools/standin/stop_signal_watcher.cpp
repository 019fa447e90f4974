/*
 * Implements the self-pipe pattern over a socketpair. The signal handler writes the signal number
 * as one byte into one end. A QSocketNotifier on the other end wakes the event loop, which reads
 * the byte and emits stopRequested. pipeEnds is file-global because the static handler has no
 * object. The destructor restores the default handlers before closing both ends.
 */
#include "stop_signal_watcher.h"

#include <QSocketNotifier>
#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int pipeEnds[2] = {-1, -1};
}

StopSignalWatcher::StopSignalWatcher(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    _notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char signalNumber = 0;
        if (::read(pipeEnds[1], &signalNumber, 1) == 1)
            emit stopRequested(signalNumber);
    });
    struct sigaction action {};
    action.sa_handler = &StopSignalWatcher::handleSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupts, instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

StopSignalWatcher::~StopSignalWatcher() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void StopSignalWatcher::handleSignal(int signalNumber) {
    // Only async-signal-safe work here: one byte into the pipe.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
}
