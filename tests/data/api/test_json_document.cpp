#include "core/errors/exceptions.h"
#include "data/api/json_array_elements.h"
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

    // An unparsed text handed out element by element gives the elements of the whole document, or
    // nothing at all when it is not an array of objects and arrays that simdjson would parse whole.
    void elementsAreThoseOfTheWholeDocument_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("handedOut");
        const QByteArray longString = "\"" + QByteArray(100, 'x') + "\\\\\\\"]" + QByteArray(61, '{') + "\"";
        QTest::newRow("objects") << QByteArray(R"([{"id":1},{"id":2,"list":[1,{"a":[]}]}])") << true;
        QTest::newRow("whitespace everywhere") << QByteArray(" \r\n[ \t{}\n,\n[ ] ]\n ") << true;
        QTest::newRow("brackets and quotes inside strings")
            << QByteArray("[{\"a\":\"]},{\\\"[\",\"b\":\"\\\\\"},{\"c\":\"\\\\\\\"}\"}]") << true;
        QTest::newRow("strings across blocks") << "[{\"s\":" + longString + "},{\"t\":" + longString + "}]"
                                               << true;
        QTest::newRow("empty array") << QByteArray(" [ ] ") << true;
        // An escaped quote, or an escaped backslash before a closing quote, on each side of a block's end.
        for (const int at : {62, 63, 64, 65}) {
            const QByteArray before = "[{\"s\":\"" + QByteArray(at - 7, 'x');
            QTest::addRow("an escaped quote at byte %d", at) << before + "\\\"]\"}]" << true;
            QTest::addRow("an escaped backslash at byte %d", at) << before + "\\\\\"},{}]" << true;
        }
        QTest::newRow("a number element") << QByteArray(R"([{},1])") << false;
        QTest::newRow("a string element") << QByteArray(R"(["{}"])") << false;
        QTest::newRow("trailing comma") << QByteArray(R"([{},])") << false;
        QTest::newRow("leading comma") << QByteArray(R"([,{}])") << false;
        QTest::newRow("two commas") << QByteArray(R"([{},,{}])") << false;
        QTest::newRow("no comma") << QByteArray(R"([{} {}])") << false;
        QTest::newRow("an object root") << QByteArray(R"({"a":[{}]})") << false;
        QTest::newRow("text after the array") << QByteArray(R"([{}] [])") << false;
        QTest::newRow("a byte between elements") << QByteArray("[{}\x01,{}]") << false;
        QTest::newRow("brackets of other kinds") << QByteArray(R"([{]}])") << false;
        QTest::newRow("the array closed by a brace") << QByteArray(R"([{}})") << false;
        QTest::newRow("unclosed string") << QByteArray("[{\"a\":\"}]") << false;
        QTest::newRow("unclosed array") << QByteArray(R"([{},{})") << false;
        QTest::newRow("not UTF-8 inside an element") << QByteArray("[{\"a\":\"\xff\"}]") << false;
        QTest::newRow("a bad value inside an element") << QByteArray(R"([{"a":tru}])") << false;
        // Around the depth a whole document may have: handed out exactly when it parses whole.
        const auto parsesWhole = [](const QByteArray& text) {
            try {
                return JsonDocument::parse(text)->isJson();
            } catch (const FormatException&) {
                return false;
            }
        };
        for (const int depth : {int(simdjson::DEFAULT_MAX_DEPTH) - 1, int(simdjson::DEFAULT_MAX_DEPTH),
                                int(simdjson::DEFAULT_MAX_DEPTH) + 1}) {
            const QByteArray deep = QByteArray(depth, '[') + QByteArray(depth, ']');
            QTest::addRow("%d levels", depth) << deep << parsesWhole(deep);
        }
    }

    void elementsAreThoseOfTheWholeDocument() {
        QFETCH(QByteArray, text);
        QFETCH(bool, handedOut);
        std::vector<std::string> elements;
        // Without room past the end, so that the last element is copied before it is parsed.
        const QByteArray exact(text.constData(), text.size());
        const bool complete = JsonDocument::unparsed(exact)->forEachElement(
            [&elements](simdjson::dom::element element) { elements.push_back(simdjson::minify(element)); });
        QCOMPARE(complete, handedOut);
        // Scanned 16 bytes at a time, the same spans, or the same refusal.
        const auto spans = [&exact](bool narrow) {
            std::vector<std::pair<std::size_t, std::size_t>> found;
            const bool whole = findArrayElements(exact.constData(), std::size_t(exact.size()),
                                                 [&found](std::size_t begin, std::size_t end) {
                                                     found.emplace_back(begin, end);
                                                     return true;
                                                 },
                                                 narrow);
            return std::pair(whole, found);
        };
        QVERIFY(spans(true) == spans(false));
        if (!handedOut)
            return;
        std::vector<std::string> whole;
        for (simdjson::dom::element element : JsonDocument::parse(text)->root().get_array().value())
            whole.push_back(simdjson::minify(element));
        QVERIFY(elements == whole);
    }

    // Whatever the element reading cannot vouch for is read whole, with the failure it always had.
    void anUnparsedDocumentParsesWholeOnDemand() {
        const JsonDocumentPointer notJson = JsonDocument::unparsed(QByteArray(R"([{"a":1},{"b":)"));
        QVERIFY(!notJson->forEachElement([](simdjson::dom::element) {}));
        QVERIFY(!notJson->isJson());
        QVERIFY_THROWS_EXCEPTION(FormatException, notJson->root());
        QCOMPARE(notJson->text(), QStringLiteral(R"([{"a":1},{"b":)"));

        const JsonDocumentPointer list = JsonDocument::unparsed(QByteArray(R"([{"a":1}, {"a":2}])"));
        int seen = 0;
        QVERIFY(!list->forEachElement([&seen](simdjson::dom::element) {
            if (++seen == 2)
                throw FormatException(QStringLiteral("the second"));
        }));
        QCOMPARE(seen, 2);
        QVERIFY(list->isJson());
        QCOMPARE(list->text(), QStringLiteral(R"([{"a":1},{"a":2}])"));
        // A document parsed from the start has no text to hand out.
        QVERIFY(!JsonDocument::parse(QByteArray("[{}]"))->forEachElement([](simdjson::dom::element) {}));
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
