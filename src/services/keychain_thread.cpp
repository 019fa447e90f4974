#include "services/keychain_thread.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThread>
#include <memory>
#include <utility>

namespace {

QMutex threadMutex;
QThread* keychainThread = nullptr;

// With the application: a thread may not be destroyed while it runs, and the jobs it holds end with it.
void stopThread() {
    QThread* stopping = nullptr;
    {
        const QMutexLocker lock(&threadMutex);
        stopping = std::exchange(keychainThread, nullptr);
    }
    if (!stopping)
        return;
    stopping->quit();
    stopping->wait();
    delete stopping;
}

// The thread's own object, which the jobs are made from.
QObject& runningThreadContext() {
    static QObject* context = nullptr;
    const QMutexLocker lock(&threadMutex);
    if (!keychainThread) {
        keychainThread = new QThread;
        keychainThread->setObjectName(QStringLiteral("keychain"));
        // The last thread's object went with it, on its finished signal.
        context = new QObject;
        context->moveToThread(keychainThread);
        QObject::connect(keychainThread, &QThread::finished, context, &QObject::deleteLater);
        keychainThread->start();
        qAddPostRoutine(stopThread);
    }
    return *context;
}

} // namespace

QCoro::Task<KeychainOutcome> KeychainThread::run(std::function<QKeychain::Job*()> make) {
    auto promise = std::make_shared<QPromise<KeychainOutcome>>();
    QFuture<KeychainOutcome> finished = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        &runningThreadContext(),
        [make = std::move(make), promise] {
            QKeychain::Job* job = make();
            // Deleted by the store's own code once it is done with the job, after this signal.
            job->setAutoDelete(true);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, promise] {
                KeychainOutcome outcome{job->error(), job->errorString(), {}};
                if (const auto* read = qobject_cast<const QKeychain::ReadPasswordJob*>(job))
                    outcome.text = read->textData();
                promise->addResult(std::move(outcome));
                promise->finish();
            });
            job->start();
        },
        Qt::QueuedConnection);
    // The future resumes this coroutine on the caller's thread.
    co_return co_await finished;
}
