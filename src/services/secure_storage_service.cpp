#include "services/secure_storage_service.h"

#include "services/app_settings.h"

#include "core/async/run_detached.h"
#include "services/keychain_thread.h"
#include "services/storage_service.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QLoggingCategory>
#include <QObject>
#include <exception>
#include <qt6keychain/keychain.h>

namespace {
Q_LOGGING_CATEGORY(logSecureStorage, "brenvox.securestorage")
} // namespace

// One operation that several callers may wait for, such as the legacy-file migration or an entry read
// ahead: each caller that comes while it runs waits for finished() and then shares its outcome.
class SecureStorageSharedRun : public QObject {
    Q_OBJECT
public:
    bool isFinished = false;
    std::exception_ptr failure;

    // Runs the work to its end, keeping its failure for the callers instead of throwing it.
    QCoro::Task<> complete(QCoro::Task<> work) {
        try {
            co_await std::move(work);
        } catch (...) {
            failure = std::current_exception();
        }
        isFinished = true;
        emit finished();
    }

    // Waits for the end, then throws the failure, if any.
    QCoro::Task<> outcome() {
        if (!isFinished)
            co_await qCoro(this, &SecureStorageSharedRun::finished);
        if (failure)
            std::rethrow_exception(failure);
    }

signals:
    void finished();
};

// An entry read ahead of its caller: the value is none when the entry is absent.
class SecureStorageReadAhead : public SecureStorageSharedRun {
public:
    std::optional<QString> value;
};

namespace {

// The text form of a legacy value: a string is itself, anything else its JSON text (42 -> "42").
std::optional<QString> legacyText(const QString& key) {
    const auto value = StorageService::getByKey(key);
    if (!value || value->is_null())
        return std::nullopt;
    return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
}

} // namespace

SecureStorageService& SecureStorageService::instance() {
    static SecureStorageService service;
    return service;
}

SecureStorageService::SecureStorageService() = default;
SecureStorageService::~SecureStorageService() = default;

// A save or delete makes an answer read ahead stale; the store's job queue keeps a read that starts later
// behind it.
QCoro::Task<> SecureStorageService::saveToken(QString token) {
    _readsAhead.erase(tokenKey);
    co_await _write(tokenKey, std::move(token));
}

QCoro::Task<> SecureStorageService::saveUserId(qint64 id) {
    _readsAhead.erase(userIdKey);
    co_await _write(userIdKey, QString::number(id));
}

QCoro::Task<> SecureStorageService::saveAccountId(qint64 id) {
    _readsAhead.erase(accountIdKey);
    co_await _write(accountIdKey, QString::number(id));
}

QCoro::Task<std::optional<QString>> SecureStorageService::getToken() {
    co_return co_await _readEntry(tokenKey);
}

QCoro::Task<std::optional<QString>> SecureStorageService::getUserId() {
    co_return co_await _readEntry(userIdKey);
}

QCoro::Task<std::optional<QString>> SecureStorageService::getAccountId() {
    co_return co_await _readEntry(accountIdKey);
}

QCoro::Task<> SecureStorageService::deleteAll() {
    _readsAhead.clear();
    for (const char* key : {tokenKey, userIdKey, accountIdKey})
        co_await _delete(key);
}

void SecureStorageService::readSessionAhead() {
    std::vector<ReadAhead> reads;
    for (const char* key : {tokenKey, accountIdKey, userIdKey}) {
        auto ahead = std::make_shared<SecureStorageReadAhead>();
        _readsAhead[QString::fromLatin1(key)] = ahead;
        reads.emplace_back(QString::fromLatin1(key), std::move(ahead));
    }
    runDetached(_readAhead(std::move(reads)), QStringLiteral("SecureStorage"));
}

QCoro::Task<> SecureStorageService::_readAhead(std::vector<ReadAhead> reads) {
    // Every entry is read even after a failure: a caller may already be waiting for it.
    for (const auto& [key, ahead] : reads)
        co_await ahead->complete(_readInto(key, *ahead));
}

QCoro::Task<> SecureStorageService::_readInto(QString key, SecureStorageReadAhead& ahead) {
    ahead.value = co_await _readAfterMigration(std::move(key));
}

QCoro::Task<std::optional<QString>> SecureStorageService::_readEntry(QString key) {
    const auto found = _readsAhead.find(key);
    if (found == _readsAhead.end())
        co_return co_await _readAfterMigration(std::move(key));
    const std::shared_ptr<SecureStorageReadAhead> ahead = found->second;
    _readsAhead.erase(found);
    co_await ahead->outcome();
    co_return ahead->value;
}

void SecureStorageService::resetMigrationForTests() {
    _migration.reset();
    _readsAhead.clear();
}

QCoro::Task<> SecureStorageService::_migrateIfNeeded() {
    std::shared_ptr<SecureStorageSharedRun> migration = _migration;
    if (!migration) {
        migration = std::make_shared<SecureStorageSharedRun>();
        _migration = migration;
        co_await migration->complete(_migrate());
    } else if (migration->isFinished) {
        // Only the reads that awaited a failed run see its failure; later ones read normally.
        co_return;
    }
    co_await migration->outcome();
}

QCoro::Task<> SecureStorageService::_migrate() {
    const auto token = legacyText(tokenKey);
    if (token && !token->isEmpty()) {
        co_await _write(tokenKey, *token);
        for (const char* key : {userIdKey, accountIdKey}) {
            if (const auto value = legacyText(key))
                co_await _write(key, *value);
        }
        qCInfo(logSecureStorage).noquote()
            << QStringLiteral("SecureStorage: Moved the session from the legacy data file");
    }
    // Credentials left in the file go even when there was no session to move.
    StorageService::deleteSensitiveData();
}

QCoro::Task<std::optional<QString>> SecureStorageService::_readAfterMigration(QString key) {
    co_await _migrateIfNeeded();
    co_return co_await _read(std::move(key));
}

QCoro::Task<std::optional<QString>> SecureStorageService::_read(QString key) {
    const KeychainOutcome outcome = co_await KeychainThread::run(
        [service = serviceName(), key] { return makeKeychainJob<QKeychain::ReadPasswordJob>(service, key); });
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    _throwOnFailure(outcome, key, QStringLiteral("read"));
    co_return outcome.text;
}

QCoro::Task<> SecureStorageService::_write(QString key, QString value) {
    const KeychainOutcome outcome =
        co_await KeychainThread::run([service = serviceName(), key, value = std::move(value)] {
            auto* job = makeKeychainJob<QKeychain::WritePasswordJob>(service, key);
            job->setTextData(value);
            return job;
        });
    _throwOnFailure(outcome, key, QStringLiteral("write"));
}

QCoro::Task<> SecureStorageService::_delete(QString key) {
    const KeychainOutcome outcome = co_await KeychainThread::run(
        [service = serviceName(), key] { return makeKeychainJob<QKeychain::DeletePasswordJob>(service, key); });
    if (outcome.error != QKeychain::EntryNotFound)
        _throwOnFailure(outcome, key, QStringLiteral("delete"));
}

void SecureStorageService::_throwOnFailure(const KeychainOutcome& outcome, const QString& key,
                                           const QString& operation) {
    QString lead;
    switch (outcome.error) {
    case QKeychain::NoError:
        return;
    // A missing secret service comes as OtherError, not as NoBackendAvailable.
    case QKeychain::NoBackendAvailable:
    case QKeychain::OtherError:
        lead = QStringLiteral("Secure storage is unavailable");
        break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        lead = QStringLiteral("Secure storage denied access");
        break;
    default:
        lead = QStringLiteral("Secure storage failed");
        break;
    }
    const QString text = lead + QStringLiteral(": the session cannot be kept (could not %1 \"%2\": %3)")
                                    .arg(operation, key, outcome.errorString);
    throw SecureStorageException(text.toStdString());
}

#include "secure_storage_service.moc"

QString SecureStorageService::serviceName() {
    return AppSettings::instance().secureStorageService();
}
