#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct KeychainOutcome;
class SecureStorageSharedRun;
class SecureStorageReadAhead;

// A secure-storage operation failed. The text names the operation and key, never a stored value.
class SecureStorageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The session (token, user id, account id) in the desktop's secure per-user store. The first read in
// a process moves a session left in the legacy data file into secure storage and scrubs the file.
class SecureStorageService {
public:
    // The keychain service the entries are filed under: the setting secure_storage_service.
    static QString serviceName();
    static constexpr auto tokenKey = "bvx_token";
    static constexpr auto userIdKey = "userId";
    static constexpr auto accountIdKey = "accountId";

    static SecureStorageService& instance();

    SecureStorageService(const SecureStorageService&) = delete;
    SecureStorageService& operator=(const SecureStorageService&) = delete;

    QCoro::Task<> saveToken(QString token);
    QCoro::Task<> saveUserId(qint64 id);
    QCoro::Task<> saveAccountId(qint64 id);

    // None when the entry was never written or was deleted.
    QCoro::Task<std::optional<QString>> getToken();
    QCoro::Task<std::optional<QString>> getUserId();
    QCoro::Task<std::optional<QString>> getAccountId();

    // Deletes the three entries the client writes; an entry that is already gone is no failure.
    QCoro::Task<> deleteAll();

    // Starts reading the three entries now, in the order the session check reads them, so that the
    // store's answers are in by the time the check asks. The first read of an entry takes the answer
    // read ahead (or its failure), unless the entry was saved or deleted since; later reads ask the store.
    void readSessionAhead();

    // Lets the next read migrate the legacy data file again, as in a fresh process.
    void resetMigrationForTests();

private:
    SecureStorageService();
    ~SecureStorageService();

    QCoro::Task<> _migrateIfNeeded();
    QCoro::Task<> _migrate();
    using ReadAhead = std::pair<QString, std::shared_ptr<SecureStorageReadAhead>>;
    QCoro::Task<> _readAhead(std::vector<ReadAhead> reads);
    QCoro::Task<> _readInto(QString key, SecureStorageReadAhead& ahead);
    QCoro::Task<std::optional<QString>> _readEntry(QString key);
    QCoro::Task<std::optional<QString>> _readAfterMigration(QString key);
    QCoro::Task<std::optional<QString>> _read(QString key);
    QCoro::Task<> _write(QString key, QString value);
    QCoro::Task<> _delete(QString key);
    static void _throwOnFailure(const KeychainOutcome& outcome, const QString& key, const QString& operation);

    // Set once, before the first wait, so the migration runs at most once per process; every read
    // started while it runs awaits the same run.
    std::shared_ptr<SecureStorageSharedRun> _migration;
    // The answers read ahead that no read has taken yet, by key.
    std::map<QString, std::shared_ptr<SecureStorageReadAhead>> _readsAhead;
};
