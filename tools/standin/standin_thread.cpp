/*
 * Runs a StandinServer on its own QThread, reached through a plain QObject moved there. Every call
 * goes through a blocking queued invocation, so the server is created, changed and deleted only on
 * that thread, and each call returns once the lambda has run.
 */
#include "standin_thread.h"

#include "standin_server.h"

#include <QMetaObject>

StandinThread::StandinThread(const std::function<void(StandinServer&)>& install) {
    _thread.setObjectName(QStringLiteral("standin"));
    _thread.start();
    _context = new QObject;
    _context->moveToThread(&_thread);
    // Blocking until the lambda returns is what makes capturing install by reference valid.
    QMetaObject::invokeMethod(
        _context,
        [this, &install] {
            _server = new StandinServer;
            if (_server->listenOnLoopback() == 0)
                return;
            install(*_server);
            _apiBaseUrl = _server->apiBaseUrl();
        },
        Qt::BlockingQueuedConnection);
}

StandinThread::~StandinThread() {
    QMetaObject::invokeMethod(
        _context,
        [this] {
            delete _server;
            delete _context;
        },
        Qt::BlockingQueuedConnection);
    _thread.quit();
    _thread.wait();
}

void StandinThread::run(const std::function<void(StandinServer&)>& change) {
    QMetaObject::invokeMethod(
        _context, [this, &change] { change(*_server); }, Qt::BlockingQueuedConnection);
}
