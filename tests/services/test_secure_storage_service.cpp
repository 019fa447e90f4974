/*
 * Exercises SecureStorageService against a real secret-service keyring. It covers saving and
 * reading the token and two ids, `deleteAll`, moving a session out of the legacy `bvxdata.txt`
 * JSON file, read-ahead, and failure when no secret service exists. The service is a singleton
 * whose state outlives each test. Each test therefore gets a fresh temporary directory through
 * `StorageService::setDirectoryForTests`, the once-per-process migration is reset, and the keyring
 * is emptied before and after. Coroutine tasks are driven to their end with `awaitTask`.
 * `readKeychainEntry` and `writeKeychainEntry` reach the keyring without going through the
 * service, to check what is stored under which key.
 */
#include "services/keychain_thread.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"

#include <QtTest>
#include <atomic>

#include "support/await_task.h"
#include "support/keychain_entry.h"
#include "support/secret_service_rerun.h"

namespace {

// Sentinel text for an absent value. Data rows use it for "nothing stored", and `shown` turns an
// empty optional into it so `QCOMPARE` prints something readable.
const QString none = QStringLiteral("<none>");

QString shown(const std::optional<QString>& value) {
    return value.value_or(none);
}

} // namespace

class TestSecureStorageService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gettersOnEmptyStorageGiveNone();
    void savedValuesReadBackUnderTheirKeys();
    void jobsGoOnWhileTheCallersThreadIsBusy();
    void deleteAllRemovesEverySessionEntry();
    void migration_data();
    void migration();
    void migrationRunsOncePerProcess();
    void readsStartedTogetherShareOneMigration();
    void readAhead_data();
    void readAhead();
    void failsClearlyWithoutSecretService();

private:
    void writeLegacy(const QByteArray& text);
    std::optional<QByteArray> readLegacy() const;
    QString legacyPath() const { return _directory->filePath(QStringLiteral("bvxdata.txt")); }

    // Same object in every test, which is why `init` and `cleanup` reset its migration and its
    // keyring entries.
    SecureStorageService& _service = SecureStorageService::instance();
    std::optional<QTemporaryDir> _directory;
    // Decided once, when the test object is built. When it is true, the keyring clean-ups are
    // skipped.
    bool _withoutSecretService = runsWithoutSecretService();
};

void TestSecureStorageService::initTestCase() {
    // Redirects `QStandardPaths` to test locations, so the user's own files are not touched.
    QStandardPaths::setTestModeEnabled(true);
    if (_withoutSecretService)
        return;
    // These tests write to the secret service: never to the user's own keyring.
    if (!qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS"))
        QFAIL("Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
    // A keyring that cannot be reached surfaces as `SecureStorageException`; its message becomes
    // the failure text instead of an uncaught exception.
    try {
        awaitTask(_service.deleteAll());
    } catch (const SecureStorageException& error) {
        QFAIL(error.what());
    }
}

void TestSecureStorageService::init() {
    // Replacing the optional destroys the previous `QTemporaryDir`, which removes that directory
    // and its files.
    _directory.emplace();
    QVERIFY(_directory->isValid());
    StorageService::setDirectoryForTests(_directory->path());
    // The migration otherwise runs only once per process, so without this reset only the first
    // test could see a legacy file moved.
    _service.resetMigrationForTests();
    if (!_withoutSecretService)
        awaitTask(_service.deleteAll());
}

void TestSecureStorageService::cleanup() {
    if (!_withoutSecretService)
        awaitTask(_service.deleteAll());
    StorageService::setDirectoryForTests(QString());
}

void TestSecureStorageService::writeLegacy(const QByteArray& text) {
    QFile file(legacyPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write would leave a truncated legacy file, so the byte count must match.
    QCOMPARE(file.write(text), text.size());
}

std::optional<QByteArray> TestSecureStorageService::readLegacy() const {
    QFile file(legacyPath());
    // A missing file gives `nullopt`, which `migration` uses to prove that no legacy file was ever
    // created.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void TestSecureStorageService::gettersOnEmptyStorageGiveNone() {
    QCOMPARE(shown(awaitTask(_service.getToken())), none);
    QCOMPARE(shown(awaitTask(_service.getUserId())), none);
    QCOMPARE(shown(awaitTask(_service.getAccountId())), none);
}

void TestSecureStorageService::savedValuesReadBackUnderTheirKeys() {
    awaitTask(_service.saveToken(QStringLiteral("tok-Ω-1")));
    // A negative id must round-trip as text with its sign.
    awaitTask(_service.saveUserId(-7));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. Reading back the same
    // digits shows the id never passed through a double.
    awaitTask(_service.saveAccountId(9007199254740993));
    awaitTask(_service.saveToken(QStringLiteral("tok-Ω-2"))); // a rotated token replaces the old one

    QCOMPARE(shown(awaitTask(_service.getToken())), QStringLiteral("tok-Ω-2"));
    QCOMPARE(shown(awaitTask(_service.getUserId())), QStringLiteral("-7"));
    QCOMPARE(shown(awaitTask(_service.getAccountId())), QStringLiteral("9007199254740993"));

    // Reads the raw entries to pin the key names the service uses and show that ids are stored as
    // decimal text.
    QCOMPARE(shown(awaitTask(readKeychainEntry(QStringLiteral("bvx_token")))), QStringLiteral("tok-Ω-2"));
    QCOMPARE(shown(awaitTask(readKeychainEntry(QStringLiteral("userId")))), QStringLiteral("-7"));
    QCOMPARE(shown(awaitTask(readKeychainEntry(QStringLiteral("accountId")))), QStringLiteral("9007199254740993"));
}

// The store's answers come over D-Bus, step by step: a job must reach its end while the thread that asked
// for it (at start-up, the user-interface thread making the first page) handles no events.
void TestSecureStorageService::jobsGoOnWhileTheCallersThreadIsBusy() {
    // Gives the job below an entry to read.
    awaitTask(_service.saveToken(QStringLiteral("tok-busy")));
    // Shared with the job, which may outlive this function when the wait fails.
    struct Seen {
        QSemaphore ended;
        // Atomic because the job's thread writes it while this thread reads it.
        std::atomic<QThread*> jobThread = nullptr;
    };
    auto seen = std::make_shared<Seen>();
    // The lambda runs on the keychain thread and hands back a job it started. `seen` is captured
    // by shared pointer so the semaphore stays valid even if this function has already returned.
    auto outcome = KeychainThread::run([seen, service = SecureStorageService::serviceName()] {
        seen->jobThread = QThread::currentThread();
        auto* job = makeKeychainJob<QKeychain::ReadPasswordJob>(service, QStringLiteral("bvx_token"));
        // `DirectConnection` releases the semaphore on the job's own thread. A queued call would
        // wait for this thread's event loop, which does not run during `tryAcquire`.
        QObject::connect(job, &QKeychain::Job::finished, job, [seen] { seen->ended.release(); }, Qt::DirectConnection);
        return job;
    });
    // No event loop runs here until the job has ended.
    QVERIFY(seen->ended.tryAcquire(1, 20000));
    QVERIFY(seen->jobThread.load() != QThread::currentThread());
    // Once the job has ended, the outcome task gives its error code and the text it read.
    const KeychainOutcome result = awaitTask(std::move(outcome));
    QCOMPARE(result.error, QKeychain::NoError);
    QCOMPARE(result.text, QStringLiteral("tok-busy"));
}

void TestSecureStorageService::deleteAllRemovesEverySessionEntry() {
    awaitTask(_service.saveToken(QStringLiteral("tok-1")));
    awaitTask(_service.saveUserId(7));
    awaitTask(_service.saveAccountId(9));

    awaitTask(_service.deleteAll());
    QCOMPARE(shown(awaitTask(_service.getToken())), none);
    QCOMPARE(shown(awaitTask(_service.getUserId())), none);
    QCOMPARE(shown(awaitTask(_service.getAccountId())), none);

    // Entries already gone are no failure.
    awaitTask(_service.deleteAll());
}

// Each row writes a legacy file (or none), then reads through the service. It checks which values
// reached the keyring and what the file holds afterwards.
void TestSecureStorageService::migration_data() {
    QTest::addColumn<QByteArray>("legacy"); // null: no legacy file
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("accountId");
    QTest::addColumn<QByteArray>("fileAfter"); // null: the file is left as it was

    // Ids as JSON strings are stored unchanged. `userName` and `password` are not stored, but are
    // still removed, leaving `{}`.
    QTest::newRow("ids as text") << QByteArray(R"({"bvx_token":"tok-text","userId":"7","accountId":"9",)"
                                               R"("userName":"ann@example.com","password":"secret"})")
                                 << "tok-text"
                                 << "7"
                                 << "9" << QByteArray("{}");
    // Numeric ids become decimal text. 12345678901 is wider than 32 bits and must keep every
    // digit.
    QTest::newRow("ids as numbers") << QByteArray(
                                           R"({"bvx_token":"tok-number","userId":7,"accountId":12345678901})")
                                    << "tok-number"
                                    << "7"
                                    << "12345678901" << QByteArray("{}");
    QTest::newRow("no account id") << QByteArray(R"({"bvx_token":"tok-user","userId":7,"userName":"ann",)"
                                                 R"("password":"secret"})")
                                   << "tok-user"
                                   << "7" << none << QByteArray("{}");
    // Unrelated keys stay, in their order and with nested values intact. Only the session keys and
    // the password are taken out.
    QTest::newRow("other keys kept")
        << QByteArray(
               R"({"theme":"dark","bvx_token":"tok-other","layout":{"columns":[1,2]},"password":"secret"})")
        << "tok-other" << none << none << QByteArray(R"({"theme":"dark","layout":{"columns":[1,2]}})");
    // An empty token moves nothing, not even the ids beside it, yet the session keys are still
    // scrubbed from the file.
    QTest::newRow("empty token scrubbed")
        << QByteArray(R"({"bvx_token":"","userId":7,"accountId":9,"theme":"dark"})") << none << none << none
        << QByteArray(R"({"theme":"dark"})");
    QTest::newRow("only password") << QByteArray(R"({"theme":"dark","password":"secret"})") << none << none
                                   << none << QByteArray(R"({"theme":"dark"})");
    QTest::newRow("only user name") << QByteArray(R"({"userName":"ann"})") << none << none << none
                                    << QByteArray("{}");
    // With nothing to remove, the file keeps its exact bytes, spaces included, since `fileAfter`
    // is null.
    QTest::newRow("nothing sensitive")
        << QByteArray(R"({ "theme": "dark" })") << none << none << none << QByteArray();
    QTest::newRow("missing file") << QByteArray() << none << none << none << QByteArray();
    // Text that is not a JSON object is neither read nor rewritten.
    QTest::newRow("not JSON") << QByteArray(R"(bvx_token=tok-1)") << none << none << none << QByteArray();
    QTest::newRow("JSON array") << QByteArray(R"([{"bvx_token":"tok-array"}])") << none << none << none
                                << QByteArray();
}

void TestSecureStorageService::migration() {
    QFETCH(QByteArray, legacy);
    QFETCH(QString, token);
    QFETCH(QString, userId);
    QFETCH(QString, accountId);
    QFETCH(QByteArray, fileAfter);
    // A null `legacy` means this row has no file at all.
    if (!legacy.isNull())
        writeLegacy(legacy);

    QCOMPARE(shown(awaitTask(_service.getToken())), token);
    QCOMPARE(shown(awaitTask(_service.getUserId())), userId);
    QCOMPARE(shown(awaitTask(_service.getAccountId())), accountId);

    // Without a legacy file, none may appear. Otherwise the file must equal `fileAfter`, or the
    // original bytes when `fileAfter` is null.
    const auto after = readLegacy();
    if (legacy.isNull())
        QVERIFY2(!after, "the legacy file is never created");
    else
        QCOMPARE(after.value_or("<missing>"), fileAfter.isNull() ? legacy : fileAfter);
}

// The first read migrates. The second file is ignored entirely: the token stays `tok-first`, and
// the password in the new file is not scrubbed.
void TestSecureStorageService::migrationRunsOncePerProcess() {
    writeLegacy(R"({"bvx_token":"tok-first"})");
    QCOMPARE(shown(awaitTask(_service.getToken())), QStringLiteral("tok-first"));

    const QByteArray later = R"({"bvx_token":"tok-second","password":"secret"})";
    writeLegacy(later);
    QCOMPARE(shown(awaitTask(_service.getToken())), QStringLiteral("tok-first"));
    QCOMPARE(readLegacy().value_or("<missing>"), later);
}

void TestSecureStorageService::readsStartedTogetherShareOneMigration() {
    writeLegacy(R"({"bvx_token":"tok-1","userId":7,"accountId":9})");

    // Each task runs up to its first wait at once: the first starts the migration, the others must
    // wait for all of it rather than read before the ids are written.
    auto token = _service.getToken();
    auto userId = _service.getUserId();
    auto accountId = _service.getAccountId();

    // The ids can only match if the shared migration wrote them before the id reads went to the
    // store.
    QCOMPARE(shown(awaitTask(std::move(token))), QStringLiteral("tok-1"));
    QCOMPARE(shown(awaitTask(std::move(userId))), QStringLiteral("7"));
    QCOMPARE(shown(awaitTask(std::move(accountId))), QStringLiteral("9"));
}

// Rows name an action taken between `readSessionAhead` and the reads. A service answering from
// stale read-ahead results would return the values stored before that action.
void TestSecureStorageService::readAhead_data() {
    QTest::addColumn<QString>("between"); // what happens after the read ahead starts, before the reads
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("accountId");
    QTest::newRow("nothing") << "" << "tok-stored" << "7" << "9";
    QTest::newRow("token saved") << "save token" << "tok-saved" << "7" << "9";
    QTest::newRow("ids saved") << "save ids" << "tok-stored" << "70" << "90";
    QTest::newRow("all deleted") << "delete all" << none << none << none;
    // The legacy file has no `accountId`, so that value stays none even after migration.
    QTest::newRow("legacy session moved") << "legacy" << "tok-legacy" << "8" << none;
}

void TestSecureStorageService::readAhead() {
    QFETCH(QString, between);
    QFETCH(QString, token);
    QFETCH(QString, userId);
    QFETCH(QString, accountId);
    // The legacy row starts with an empty keyring and a file. Every other row starts with all
    // three values in the keyring.
    if (between == QLatin1String("legacy")) {
        writeLegacy(R"({"bvx_token":"tok-legacy","userId":8})");
    } else {
        awaitTask(_service.saveToken(QStringLiteral("tok-stored")));
        awaitTask(_service.saveUserId(7));
        awaitTask(_service.saveAccountId(9));
    }

    // Starts reading the session early. The actions below must still be reflected by the getters
    // that follow.
    _service.readSessionAhead();
    if (between == QLatin1String("save token")) {
        awaitTask(_service.saveToken(QStringLiteral("tok-saved")));
    } else if (between == QLatin1String("save ids")) {
        awaitTask(_service.saveUserId(70));
        awaitTask(_service.saveAccountId(90));
    } else if (between == QLatin1String("delete all")) {
        awaitTask(_service.deleteAll());
    }
    // In the session check's order, and again: the second round must ask the store, not the answers
    // read ahead.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(shown(awaitTask(_service.getToken())), token);
        QCOMPARE(shown(awaitTask(_service.getAccountId())), accountId);
        QCOMPARE(shown(awaitTask(_service.getUserId())), userId);
        // Changes the token behind the service's back. Round two must return `tok-behind`, even in
        // the "all deleted" row where the ids stay none.
        awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::tokenKey),
                                     QStringLiteral("tok-behind")));
        token = QStringLiteral("tok-behind");
    }
}

void TestSecureStorageService::failsClearlyWithoutSecretService() {
    // With a working secret service present, this test reruns itself in a process without one and
    // returns.
    if (!_withoutSecretService) {
        rerunWithoutSecretService(QStringLiteral("failsClearlyWithoutSecretService"));
        return;
    }

    const QString token = QStringLiteral("tok-must-not-leak");
    writeLegacy(R"({"bvx_token":"tok-must-not-leak","userId":7})");
    // Returns an empty string only when the task throws `SecureStorageException` with the expected
    // prefix and without the token in its text. Otherwise it returns the message, or "no failure",
    // so `QCOMPARE` shows what went wrong.
    const auto expectFailure = [&](QCoro::Task<> task) {
        try {
            awaitTask(std::move(task));
        } catch (const SecureStorageException& error) {
            const QString text = QString::fromUtf8(error.what());
            return text.startsWith(
                       QStringLiteral("Secure storage is unavailable: the session cannot be kept (")) &&
                           !text.contains(token)
                       ? QString()
                       : text;
        }
        return QStringLiteral("no failure");
    };
    // Wraps `getToken` as a `Task<>` so it fits `expectFailure`.
    const auto readToken = [&]() -> QCoro::Task<> { co_await _service.getToken(); };

    // The migration's write fails and reaches the read; the legacy session stays in the file.
    QCOMPARE(expectFailure(readToken()), QString());
    // The failed migration leaves the legacy file byte for byte as written.
    QCOMPARE(readLegacy().value_or("<missing>"),
             QByteArray(R"({"bvx_token":"tok-must-not-leak","userId":7})"));
    // Saving, a second read and `deleteAll` each fail with the same clear message.
    QCOMPARE(expectFailure(_service.saveToken(token)), QString());
    QCOMPARE(expectFailure(readToken()), QString());
    QCOMPARE(expectFailure(_service.deleteAll()), QString());
}

QTEST_GUILESS_MAIN(TestSecureStorageService)
#include "test_secure_storage_service.moc"
