/*
 * Tests StorageService's reading and scrubbing of the legacy `bvxdata.txt` JSON file inside a
 * temporary directory. `prepare` sets up one of three states before each row: a file with the
 * given bytes, no file at all, or a directory of that name that cannot be read as a file.
 * `getByKey` rows compare the returned value as JSON text. `deleteSensitiveData` rows compare what
 * is on disk afterwards.
 */
#include "services/storage_service.h"

#include <QtTest>

namespace {

// The three states of the legacy path that `prepare` can set up.
enum class Legacy { File, Missing, Directory };

} // namespace

// Needed so `QTest::addColumn<Legacy>` and `QFETCH` can carry the enum.
Q_DECLARE_METATYPE(Legacy)

class TestStorageService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    // Undoes the directory override set in `init` once each test ends.
    void cleanup() { StorageService::setDirectoryForTests(QString()); }

    void getByKey_data();
    void getByKey();
    void deleteSensitiveData_data();
    void deleteSensitiveData();

private:
    void prepare(Legacy legacy, const QByteArray& text);
    QString filePath() const { return _directory->filePath(QStringLiteral("bvxdata.txt")); }

    std::optional<QTemporaryDir> _directory;
};

void TestStorageService::init() {
    _directory.emplace();
    QVERIFY(_directory->isValid());
    StorageService::setDirectoryForTests(_directory->path());
}

void TestStorageService::prepare(Legacy legacy, const QByteArray& text) {
    if (legacy == Legacy::Directory) {
        // A directory under the file's name makes opening it as a file fail.
        QVERIFY(QDir(_directory->path()).mkdir(QStringLiteral("bvxdata.txt")));
    } else if (legacy == Legacy::File) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    }
}

void TestStorageService::getByKey_data() {
    QTest::addColumn<Legacy>("legacy");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected"); // the value as JSON text; empty for none

    const QByteArray session =
        R"({"bvx_token":"tok-1","userId":42,"ratio":0.5,"prefs":{"a":[1,true]},"gone":null})";
    QTest::newRow("string") << Legacy::File << session << "bvx_token" << QByteArray(R"("tok-1")");
    QTest::newRow("integer") << Legacy::File << session << "userId" << QByteArray("42");
    QTest::newRow("real") << Legacy::File << session << "ratio" << QByteArray("0.5");
    QTest::newRow("object") << Legacy::File << session << "prefs" << QByteArray(R"({"a":[1,true]})");
    // A key holding JSON null is present: its value's text is `null`, unlike an absent key, which
    // gives an empty result.
    QTest::newRow("null value is present") << Legacy::File << session << "gone" << QByteArray("null");
    QTest::newRow("absent key") << Legacy::File << session << "accountId" << QByteArray();
    QTest::newRow("missing file") << Legacy::Missing << QByteArray() << "bvx_token" << QByteArray();
    QTest::newRow("unreadable") << Legacy::Directory << QByteArray() << "bvx_token" << QByteArray();
    QTest::newRow("empty file") << Legacy::File << QByteArray() << "bvx_token" << QByteArray();
    QTest::newRow("not JSON") << Legacy::File << QByteArray(R"({"bvx_token":"tok-1")") << "bvx_token"
                              << QByteArray();
    QTest::newRow("JSON array") << Legacy::File << QByteArray(R"([{"bvx_token":"tok-1"}])") << "bvx_token"
                                << QByteArray();
    // A top-level JSON string is not an object, so no key can be found in it.
    QTest::newRow("JSON text") << Legacy::File << QByteArray(R"("bvx_token")") << "bvx_token" << QByteArray();
}

void TestStorageService::getByKey() {
    QFETCH(Legacy, legacy);
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);
    prepare(legacy, text);

    const auto value = StorageService::getByKey(key);
    // `dump()` writes compact JSON, so the expected texts carry no spaces, for example
    // `{"a":[1,true]}`.
    QCOMPARE(value ? QByteArray::fromStdString(value->dump()) : QByteArray(), expected);
}

void TestStorageService::deleteSensitiveData_data() {
    QTest::addColumn<Legacy>("legacy");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected"); // the file afterwards; empty for the text unchanged

    // All five session keys go. The rest stay in file order (`zeta` before `alpha`), with nested
    // values and non-ASCII text intact.
    QTest::newRow("other keys kept in order")
        << Legacy::File
        << QByteArray(R"({"zeta":1,"bvx_token":"t","userId":7,"accountId":9,"userName":"ann",)"
                      R"("password":"pw","alpha":{"b":[1,2]},"name":"Zoë"})")
        << QByteArray(R"({"zeta":1,"alpha":{"b":[1,2]},"name":"Zoë"})");
    QTest::newRow("only sensitive keys")
        << Legacy::File << QByteArray(R"({"password":"pw"})") << QByteArray("{}");
    // With nothing to remove, the file is not rewritten: the spaces and trailing newline survive.
    QTest::newRow("nothing sensitive")
        << Legacy::File << QByteArray("{ \"theme\" : \"dark\" }\n") << QByteArray();
    // Malformed JSON and a top-level array are both left untouched.
    QTest::newRow("not JSON") << Legacy::File << QByteArray(R"({"password":)") << QByteArray();
    QTest::newRow("JSON array") << Legacy::File << QByteArray(R"([{"password":"pw"}])") << QByteArray();
    QTest::newRow("missing file") << Legacy::Missing << QByteArray() << QByteArray();
    QTest::newRow("unreadable") << Legacy::Directory << QByteArray() << QByteArray();
}

void TestStorageService::deleteSensitiveData() {
    QFETCH(Legacy, legacy);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    prepare(legacy, text);

    StorageService::deleteSensitiveData();

    const QFileInfo after(filePath());
    switch (legacy) {
    case Legacy::Missing:
        QVERIFY2(!after.exists(), "the legacy file is never created");
        break;
    // Scrubbing neither removes nor replaces a directory standing where the file would be.
    case Legacy::Directory:
        QVERIFY(after.isDir());
        break;
    case Legacy::File: {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An empty `expected` means the bytes must be exactly those written by `prepare`.
        QCOMPARE(file.readAll(), expected.isEmpty() ? text : expected);
        break;
    }
    }
}

QTEST_GUILESS_MAIN(TestStorageService)
#include "test_storage_service.moc"
