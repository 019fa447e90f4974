/*
 * Checks parsePathId, which turns a text into a 64-bit id only when it is a plain decimal integer,
 * and otherwise throws a FormatException naming the field it was given. It also checks the readers
 * of the stored account and user ids: an empty store fails, and saved ids come back as numbers.
 * Cleanup deletes every stored secret, so each test starts with none.
 */
#include "core/errors/exceptions.h"
#include "data/repository/session_ids.h"
#include "services/secure_storage_service.h"

#include <QtTest>

#include "support/await_task.h"

class TestSessionIds : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { awaitTask(SecureStorageService::instance().deleteAll()); }

    void parsePathId_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("positive") << "42" << true << qint64(42);
        // A leading minus sign is accepted, so negative ids parse.
        QTest::newRow("negative") << "-7" << true << qint64(-7);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("path traversal") << "../users" << false << qint64(0);
        QTest::newRow("query injection") << "5?token=x" << false << qint64(0);
        QTest::newRow("spaces") << " 5" << false << qint64(0);
        QTest::newRow("fraction") << "5.0" << false << qint64(0);
        // Twenty-two digits do not fit in qint64, so the parse fails instead of wrapping around.
        QTest::newRow("too long for 64 bits") << "1234567890123456789012" << false << qint64(0);
    }
    void parsePathId() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(qint64, expected);
        if (accepted) {
            QCOMPARE(::parsePathId(text, QStringLiteral("id")), expected);
        } else {
            try {
                ::parsePathId(text, QStringLiteral("account id"));
                QFAIL("accepted a text that is not a decimal integer");
            } catch (const FormatException& error) {
                QCOMPARE(error.message(), QStringLiteral("The account id is not a decimal integer"));
            }
        }
    }

    void storedIdsAreChecked() {
        // Nothing is stored yet, so the read fails with a FormatException instead of giving a
        // value.
        QVERIFY_THROWS_EXCEPTION(FormatException, awaitTask(storedAccountId()));
        awaitTask(SecureStorageService::instance().saveAccountId(12));
        QCOMPARE(awaitTask(storedAccountId()), qint64(12));
        awaitTask(SecureStorageService::instance().saveUserId(34));
        QCOMPARE(awaitTask(storedUserId()), qint64(34));
    }
};

QTEST_GUILESS_MAIN(TestSessionIds)
#include "test_session_ids.moc"
