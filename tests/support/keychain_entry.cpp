#include "support/keychain_entry.h"

#include "services/secure_storage_service.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>
#include <stdexcept>

QCoro::Task<> writeKeychainEntry(QString key, QString value) {
    QKeychain::WritePasswordJob job(SecureStorageService::serviceName());
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(value);
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
    if (job.error() != QKeychain::NoError)
        throw std::runtime_error(job.errorString().toStdString());
}
