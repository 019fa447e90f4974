#include "core/errors/exceptions.h"
#include "data/api/json_document.h"

#include <QtTest>

// Documents are recycled between answers: a document still held must never see another answer's text.
class TestJsonDocument : public QObject {
    Q_OBJECT

private:
    static QString nameIn(const JsonDocumentPointer& document) {
        std::string_view name;
        if (document->root()["name"].get(name) != simdjson::SUCCESS)
            return QStringLiteral("<unreadable>");
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }

    static QByteArray answerNamed(const QString& name, int padding) {
        return QStringLiteral(R"({"name":"%1","padding":"%2"})").arg(name, QString(padding, u'x')).toUtf8();
    }

private slots:
    void heldDocumentsKeepTheirOwnText() {
        JsonDocumentPointer first = JsonDocument::parse(answerNamed(QStringLiteral("first"), 10));
        const JsonDocumentPointer second =
            JsonDocument::parse(answerNamed(QStringLiteral("second"), 100'000));
        first.reset();
        // Takes the spare left by the first document, then one larger than any spare.
        const JsonDocumentPointer third = JsonDocument::parse(answerNamed(QStringLiteral("third"), 50));
        const JsonDocumentPointer fourth =
            JsonDocument::parse(answerNamed(QStringLiteral("fourth"), 400'000));
        QCOMPARE(nameIn(second), QStringLiteral("second"));
        QCOMPARE(nameIn(third), QStringLiteral("third"));
        QCOMPARE(nameIn(fourth), QStringLiteral("fourth"));
    }

    // Large answers keep their documents apart too: one held while another is parsed, a spare taken by a
    // smaller answer after it, and a spare more than twice too large given up for a fresh document.
    void heldLargeDocumentsKeepTheirOwnText() {
        JsonDocumentPointer first = JsonDocument::parse(answerNamed(QStringLiteral("first"), 3'000'000));
        const JsonDocumentPointer second =
            JsonDocument::parse(answerNamed(QStringLiteral("second"), 2'000'000));
        first.reset();
        JsonDocumentPointer third = JsonDocument::parse(answerNamed(QStringLiteral("third"), 2'500'000));
        QCOMPARE(nameIn(third), QStringLiteral("third"));
        third.reset();
        const JsonDocumentPointer fourth =
            JsonDocument::parse(answerNamed(QStringLiteral("fourth"), 1'200'000));
        QCOMPARE(nameIn(second), QStringLiteral("second"));
        QCOMPARE(nameIn(fourth), QStringLiteral("fourth"));
    }

    // A text with room after its end is parsed where it lies: only what comes before the end counts.
    void parsesOnlyTheTextBeforeItsEnd_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("beyond");
        QTest::addColumn<QString>("parsed");
        QTest::newRow("whole, other bytes beyond")
            << QByteArray(R"({"name":"whole"})") << QByteArray("]]}}") << QStringLiteral("whole");
        QTest::newRow("cut, its rest beyond")
            << QByteArray(R"({"name":"cu)") << QByteArray(R"(t"})") << QString();
    }

    void parsesOnlyTheTextBeforeItsEnd() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, beyond);
        QFETCH(QString, parsed);
        QByteArray lying = text + beyond + QByteArray(JsonDocument::parsingSlack, ' ');
        lying.truncate(text.size());
        QVERIFY(lying.capacity() - lying.size() >= JsonDocument::parsingSlack);
        if (parsed.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FormatException, JsonDocument::parse(lying));
            return;
        }
        QCOMPARE(nameIn(JsonDocument::parse(lying)), parsed);
    }

    void aFailedParseLeavesTheNextOneWhole() {
        QVERIFY_THROWS_EXCEPTION(FormatException, JsonDocument::parse(QByteArray("{\"name\": \"cut")));
        const JsonDocumentPointer document = JsonDocument::parse(answerNamed(QStringLiteral("after"), 5));
        QCOMPARE(nameIn(document), QStringLiteral("after"));
        QCOMPARE(document->text(), QStringLiteral(R"({"name":"after","padding":"xxxxx"})"));
    }
};

QTEST_GUILESS_MAIN(TestJsonDocument)
#include "test_json_document.moc"
