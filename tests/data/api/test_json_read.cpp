/*
 * Checks the typed field readers against one parsed record. Each data row names an accessor, a
 * field and the expected result. The accessor is looked up in a table, run on the field, and its
 * result is turned into text by shown(). A failed read is instead compared by its FormatException
 * message. A trailing question mark on an accessor name picks the optional form, which turns a
 * null or absent field into "none". A separate test covers whole roots read as lists or objects,
 * and a document cut short.
 */
#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/json_read.h"

#include <QtTest>
#include <functional>

namespace {

// Holds one field of each JSON kind. "huge" is 2^64 - 1, which no signed 64-bit integer can hold.
// "realWhole" is written with a fraction part. Rows that use "absent" name a field this record
// does not have.
const QByteArray record = R"({"whole": 5, "negative": -12, "huge": 18446744073709551615, "real": 2.5,
    "realWhole": 5.0, "text": "Pump A", "flag": true, "list": [1, 2], "object": {"id": 1}, "nothing": null})";

// Each accessor's result as text, so that one table covers all of them.
template <class T> QString shown(const T& value) {
    // Because if constexpr picks a branch at compile time, each type compiles only its own branch.
    // bool is matched before the numeric fallback, so it shows as "true" or "false" rather than
    // going to QString::number.
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, JsonArray>)
        return QStringLiteral("list of %1").arg(value.size());
    else if constexpr (std::is_same_v<T, JsonObject>)
        return QStringLiteral("object of %1").arg(value.size());
    else
        return QString::number(value);
}

// Partial ordering makes this overload the better match for any std::optional. An empty optional
// shows as "none", which is what the rows expect from the optional accessors on null or missing
// fields.
template <class T> QString shown(const std::optional<T>& value) {
    return value ? shown(*value) : "none";
}

using Accessor = std::function<QString(JsonObject, std::string_view)>;

// Built once, on the first call, as a function-local static. The keys are the exact strings the
// accessor column uses, so a row naming any other accessor finds no entry here.
const QHash<QString, Accessor>& accessorTable() {
    static const QHash<QString, Accessor> table{
        {"whole", [](JsonObject o, std::string_view f) { return shown(readWhole(o, f)); }},
        {"whole?", [](JsonObject o, std::string_view f) { return shown(readOptionalWhole(o, f)); }},
        {"real", [](JsonObject o, std::string_view f) { return shown(readReal(o, f)); }},
        {"real?", [](JsonObject o, std::string_view f) { return shown(readOptionalReal(o, f)); }},
        {"text", [](JsonObject o, std::string_view f) { return shown(readText(o, f)); }},
        {"text?", [](JsonObject o, std::string_view f) { return shown(readOptionalText(o, f)); }},
        {"flag", [](JsonObject o, std::string_view f) { return shown(readFlag(o, f)); }},
        {"flag?", [](JsonObject o, std::string_view f) { return shown(readOptionalFlag(o, f)); }},
        {"list", [](JsonObject o, std::string_view f) { return shown(readList(o, f)); }},
        {"list?", [](JsonObject o, std::string_view f) { return shown(readOptionalList(o, f)); }},
        {"object", [](JsonObject o, std::string_view f) { return shown(readObject(o, f)); }},
        {"object?", [](JsonObject o, std::string_view f) { return shown(readOptionalObject(o, f)); }},
    };
    return table;
}

} // namespace

class TestJsonRead : public QObject {
    Q_OBJECT

private slots:
    void accessors_data();
    void accessors();
    void wholeValuesMustBeObjectsOrLists();
};

void TestJsonRead::accessors_data() {
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("result"); // the value shown, or the FormatException message
    QTest::newRow("whole") << "whole"
                           << "whole"
                           << "5";
    QTest::newRow("negative whole") << "whole"
                                    << "negative"
                                    << "-12";
    // The value is still reported as a whole number, but it cannot be read as one, so the read
    // fails instead of wrapping or clamping.
    QTest::newRow("whole beyond 64 bits") << "whole"
                                          << "huge"
                                          << "Field \"huge\": expected a whole number, found a whole number";
    // 5.0 counts as a real number because of how it is written, even though its value is whole.
    // The reverse is accepted: a whole number reads as a real.
    QTest::newRow("5.0 is no whole") << "whole"
                                     << "realWhole"
                                     << "Field \"realWhole\": expected a whole number, found a real number";
    QTest::newRow("whole missing") << "whole"
                                   << "absent"
                                   << "Field \"absent\": missing";
    // For the non-optional form, null is reported exactly like a missing field.
    QTest::newRow("whole null") << "whole"
                                << "nothing"
                                << "Field \"nothing\": missing";
    QTest::newRow("optional whole null") << "whole?"
                                         << "nothing"
                                         << "none";
    QTest::newRow("optional whole missing") << "whole?"
                                            << "absent"
                                            << "none";
    // The optional form only forgives null or absence. A field that is present with the wrong type
    // still fails.
    QTest::newRow("optional whole wrong type") << "whole?"
                                               << "text"
                                               << "Field \"text\": expected a whole number, found a text";
    QTest::newRow("real") << "real"
                          << "real"
                          << "2.5";
    QTest::newRow("whole accepted as real") << "real"
                                            << "whole"
                                            << "5";
    QTest::newRow("real from text") << "real"
                                    << "text"
                                    << "Field \"text\": expected a number, found a text";
    // QString::number prints 5.0 as "5", so reals with no fraction show the same as wholes.
    QTest::newRow("optional real") << "real?"
                                   << "realWhole"
                                   << "5";
    QTest::newRow("text") << "text"
                          << "text"
                          << "Pump A";
    QTest::newRow("text from number") << "text"
                                      << "whole"
                                      << "Field \"whole\": expected a text, found a whole number";
    QTest::newRow("optional text missing") << "text?"
                                           << "absent"
                                           << "none";
    QTest::newRow("flag") << "flag"
                          << "flag"
                          << "true";
    QTest::newRow("flag from number") << "flag"
                                      << "whole"
                                      << "Field \"whole\": expected true or false, found a whole number";
    QTest::newRow("optional flag null") << "flag?"
                                        << "nothing"
                                        << "none";
    QTest::newRow("list") << "list"
                          << "list"
                          << "list of 2";
    QTest::newRow("list from object") << "list"
                                      << "object"
                                      << "Field \"object\": expected a list, found an object";
    QTest::newRow("optional list missing") << "list?"
                                           << "absent"
                                           << "none";
    QTest::newRow("object") << "object"
                            << "object"
                            << "object of 1";
    QTest::newRow("object from list") << "object"
                                      << "list"
                                      << "Field \"list\": expected an object, found a list";
    QTest::newRow("optional object") << "object?"
                                     << "object"
                                     << "object of 1";
}

void TestJsonRead::accessors() {
    QFETCH(QString, accessor);
    QFETCH(QString, field);
    QFETCH(QString, result);
    // A fresh document is parsed for each row. The pointer is kept for the whole row because the
    // object is read from its root.
    const JsonDocumentPointer document = JsonDocument::parse(record);
    const JsonObject object = asObject(document->root(), "the record");
    // The accessor takes a std::string_view, so this string has to outlive the call.
    const std::string name = field.toStdString();

    QString outcome;
    try {
        outcome = accessorTable().value(accessor)(object, name);
    } catch (const FormatException& error) {
        outcome = error.message();
    }
    QCOMPARE(outcome, result);
}

void TestJsonRead::wholeValuesMustBeObjectsOrLists() {
    // A list root is read both as an array and as an object, with "the answer" naming it in the
    // message.
    const JsonDocumentPointer list = JsonDocument::parse("[{\"id\":1}]");
    QCOMPARE(asArray(list->root(), "the answer").size(), size_t(1));
    try {
        asObject(list->root(), "the answer");
        QFAIL("a list was read as an object");
    } catch (const FormatException& error) {
        // textForm() puts the exception's kind in front of the same context-and-reason text that
        // message() gives in the other tests.
        QCOMPARE(error.textForm(), "FormatException: the answer: expected an object, found a list");
    }
    // A cut object fails already in parsing, before any accessor could see it.
    QVERIFY_THROWS_EXCEPTION(FormatException, JsonDocument::parse("{\"id\":"));
}

QTEST_GUILESS_MAIN(TestJsonRead)
#include "test_json_read.moc"
