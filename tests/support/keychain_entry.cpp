/*
 * Reads and writes keychain entries directly under the secure storage service's name, each job
 * built and run through KeychainThread, and turns a store error into a thrown std::runtime_error.
 */
#include "support/keychain_entry.h"

#include "services/keychain_thread.h"
#include "services/secure_storage_service.h"

#include <stdexcept>

namespace {

void throwOnFailure(const KeychainOutcome& outcome) {
    if (outcome.error != QKeychain::NoError)
        throw std::runtime_error(outcome.errorString.toStdString());
}

} // namespace

QCoro::Task<> writeKeychainEntry(QString key, QString value) {
    throwOnFailure(co_await KeychainThread::run(
        [service = SecureStorageService::serviceName(), key = std::move(key), value = std::move(value)] {
            auto* job = makeKeychainJob<QKeychain::WritePasswordJob>(service, key);
            job->setTextData(value);
            return job;
        }));
}

QCoro::Task<std::optional<QString>> readKeychainEntry(QString key) {
    const KeychainOutcome outcome = co_await KeychainThread::run(
        [service = SecureStorageService::serviceName(), key = std::move(key)] {
            return makeKeychainJob<QKeychain::ReadPasswordJob>(service, key);
        });
    // A missing entry reads as an empty optional, not a failure; any other error throws.
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    throwOnFailure(outcome);
    co_return outcome.text;
}
