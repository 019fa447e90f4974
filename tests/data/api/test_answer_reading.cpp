/*
 * Tests AnswerReading, which runs reading work either on a thread pool or on the calling thread,
 * depending on an answer's size and a threshold set process-wide. awaitTask drives each coroutine
 * to its result on the test thread, so the tests can check which thread ran the work and which
 * resumed. A last test parses several JSON texts on the pool while one more is parsed here, and
 * checks every sum.
 */
#include "core/errors/exceptions.h"
#include "data/api/answer_reading.h"
#include "data/api/json_document.h"

#include <QThread>
#include <QtTest>
#include <vector>

#include "support/await_task.h"

// Where an answer is read: on the pool from the threshold on, here below it; what the pool work returns or
// throws reaches the caller on the caller's own thread.
class TestAnswerReading : public QObject {
    Q_OBJECT

private slots:
    // The threshold is global, so it is restored after every test.
    void cleanup() { AnswerReading::setPoolThreshold(AnswerReading::defaultPoolThreshold); }

    void readsWhereTheSizeSays_data() {
        QTest::addColumn<qsizetype>("threshold");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("onPool");
        // A size at or above the threshold goes to the pool. neverOnPool keeps even size 1 off it,
        // and a negative threshold acts like 0.
        QTest::newRow("below the threshold") << qsizetype(1000) << qsizetype(999) << false;
        QTest::newRow("at the threshold") << qsizetype(1000) << qsizetype(1000) << true;
        QTest::newRow("every answer to the pool") << qsizetype(0) << qsizetype(0) << true;
        QTest::newRow("none to the pool") << AnswerReading::neverOnPool << qsizetype(1) << false;
        QTest::newRow("a negative threshold is every answer") << qsizetype(-5) << qsizetype(0) << true;
    }

    void readsWhereTheSizeSays() {
        QFETCH(qsizetype, threshold);
        QFETCH(qsizetype, size);
        QFETCH(bool, onPool);
        AnswerReading::setPoolThreshold(threshold);
        QThread* ranOn = nullptr;
        QThread* resumedOn = nullptr;
        const int result =
            awaitTask([](qsizetype size, QThread*& ranOn, QThread*& resumedOn) -> QCoro::Task<int> {
                const int read = co_await AnswerReading::read(size, [&ranOn] {
                    ranOn = QThread::currentThread();
                    return 7;
                });
                resumedOn = QThread::currentThread();
                co_return read;
            }(size, ranOn, resumedOn));
        QCOMPARE(result, 7);
        // The work ran elsewhere exactly when the pool was used.
        QCOMPARE(ranOn != QThread::currentThread(), onPool);
        // Either way the coroutine resumes on the caller's thread.
        QCOMPARE(resumedOn, QThread::currentThread());
    }

    void aFailureOnThePoolReachesTheCaller() {
        try {
            awaitTask(AnswerReading::onPool(
                []() -> int { throw FormatException(QStringLiteral("\"id\" is text")); }));
            QFAIL("nothing thrown");
        } catch (const FormatException& error) {
            QCOMPARE(error.textForm(), QStringLiteral("FormatException: \"id\" is text"));
        }
    }

    // Parses on several pool threads and here at once share the spare parsers and documents.
    void parsesOnManyThreadsAtOnce() {
        std::vector<QByteArray> texts;
        for (int index = 0; index < 8; ++index) {
            QByteArray text = "[";
            // Text number index holds 2000*(index+1)+1 copies of index. Index 1 gives 4001 ones,
            // which sum to 4001.
            for (int element = 0; element < 2000 * (index + 1); ++element)
                text += QByteArray::number(index) + ',';
            text += QByteArray::number(index) + ']';
            texts.push_back(text);
        }
        std::vector<QCoro::Task<qint64>> parses;
        for (const QByteArray& text : texts) {
            parses.push_back(AnswerReading::onPool([text] {
                const JsonDocumentPointer document = JsonDocument::parse(text);
                qint64 sum = 0;
                for (simdjson::dom::element element : document->root().get_array())
                    sum += element.get_int64().value();
                return sum;
            }));
        }
        // Parsed on the test thread while the pool parses are still in flight.
        const JsonDocumentPointer here = JsonDocument::parse(texts.front());
        QCOMPARE(here->textSize(), texts.front().size());
        for (int index = 0; index < 8; ++index)
            QCOMPARE(awaitTask(std::move(parses[size_t(index)])), qint64(index) * (2000 * (index + 1) + 1));
    }
};

QTEST_GUILESS_MAIN(TestAnswerReading)
#include "test_answer_reading.moc"
