#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <qt6keychain/keychain.h>

// What a finished secret-store job tells: its error, if any, and the text a read found.
struct KeychainOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// The thread the secret store's jobs run on. The store answers over D-Bus, and each step of a job
// (opening the session, finding the entry, reading it) waits for the event loop of the thread that
// started the job. On the user-interface thread those steps waited while a page was made or the first
// frame drawn, and the session check at start-up then waited for them; on a thread of their own they go
// on as the answers come.
class KeychainThread {
public:
    // Makes the job with `make` on that thread, runs it there and deletes it there, so that the job and
    // all that it makes belong to one thread; resumes the caller on its own thread with the outcome.
    static QCoro::Task<KeychainOutcome> run(std::function<QKeychain::Job*()> make);
};

// A job for one entry of `service`, never with a plain-text copy: without a secret service the session is
// simply not kept. Made inside the function given to KeychainThread::run.
template <class T> T* makeKeychainJob(const QString& service, const QString& key) {
    auto* job = new T(service);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}
