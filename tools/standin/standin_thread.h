#pragma once

#include <QObject>
#include <QThread>
#include <QUrl>
#include <functional>

class StandinServer;

// A stand-in service on a thread of its own, so that what a benchmark measures on its own thread is the
// client's work, not the service's:
//
//     StandinThread service([](StandinServer& server) {
//         demo::installAll(server);
//         demo::big::install(server);
//     });
//     BrenvoxApiClient::initializeForTests(service.apiBaseUrl());
class StandinThread {
public:
    // Starts the thread, listens on a free loopback port there and installs the routes; apiBaseUrl() is
    // empty when it cannot listen.
    explicit StandinThread(const std::function<void(StandinServer&)>& install);
    ~StandinThread();
    StandinThread(const StandinThread&) = delete;
    StandinThread& operator=(const StandinThread&) = delete;

    QUrl apiBaseUrl() const { return _apiBaseUrl; }
    // Runs on the service's thread (to set an answer, say) and returns once it has run.
    void run(const std::function<void(StandinServer&)>& change);

private:
    QThread _thread;
    QObject* _context = nullptr;
    StandinServer* _server = nullptr;
    QUrl _apiBaseUrl;
};
