/*
 * Checks JsonFields, a keyed reader over one parsed JSON object, and the free as/if helpers that
 * read single values from a parsed document. A table maps each accessor name to a lambda that
 * turns its result into text. Each data row therefore compares either that text or the
 * FormatException message. Further slots cover key lookup in any order and repeated, the
 * whole-number rules, concurrent reads of one shared document from several threads, and keys that
 * differ in a single byte. Each JsonFields reads from a document root that stays alive for the
 * whole slot.
 */
#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/json_fields.h"

#include <QtTest>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// One object holding every JSON kind the accessors meet. "huge" is the largest unsigned 64-bit
// value, above the qint64 range, and "tooLarge" is a real far beyond any 64-bit integer.
// "realWhole" and "exponent" are whole in value but written as reals. No key "absent" exists,
// which the missing-key rows rely on.
const QByteArray record = R"({"whole": 5, "negative": -12, "huge": 18446744073709551615, "real": 2.5,
    "realWhole": 5.0, "fraction": -7.9, "exponent": 4e2, "tooLarge": 1e300, "text": "Pump A", "flag": true,
    "list": [1, 2], "object": {"id": 1}, "nothing": null})";

// Each accessor's result as text, so that one table covers all of them.
template <class T> QString shown(const T& value) {
    // The branches are chosen at compile time, so each instantiation compiles only the branch that
    // suits T; the last one covers the numeric results through QString::number. A JsonValue is
    // shown through its object's member count, so only an object value fits that branch.
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, JsonArray>)
        return QStringLiteral("list of %1").arg(value.size());
    else if constexpr (std::is_same_v<T, JsonValue>)
        return QStringLiteral("object of %1").arg(value.get_object().value().size());
    else
        return QString::number(value);
}

// Partial ordering picks this overload over the general template for any std::optional. An empty
// optional shows as "none", which is how the rows tell a missing or null field from a value.
template <class T> QString shown(const std::optional<T>& value) {
    return value ? shown(*value) : "none";
}

using Accessor = std::function<QString(JsonFields&, std::string_view)>;

// Keys ending in "?" name the optional accessors. The table is a function-local static, built once
// on first call; each lambda calls one JsonFields member and formats its result with shown.
const QHash<QString, Accessor>& accessorTable() {
    static const QHash<QString, Accessor> table{
        {"integer", [](JsonFields& o, std::string_view f) { return shown(o.integer(f)); }},
        {"integer?", [](JsonFields& o, std::string_view f) { return shown(o.optionalInteger(f)); }},
        {"integerPart", [](JsonFields& o, std::string_view f) { return shown(o.integerPart(f)); }},
        {"integerPart?", [](JsonFields& o, std::string_view f) { return shown(o.optionalIntegerPart(f)); }},
        {"real", [](JsonFields& o, std::string_view f) { return shown(o.real(f)); }},
        {"real?", [](JsonFields& o, std::string_view f) { return shown(o.optionalReal(f)); }},
        {"text", [](JsonFields& o, std::string_view f) { return shown(o.text(f)); }},
        {"text?", [](JsonFields& o, std::string_view f) { return shown(o.optionalText(f)); }},
        {"textForm?", [](JsonFields& o, std::string_view f) { return shown(o.optionalTextForm(f)); }},
        {"flag?", [](JsonFields& o, std::string_view f) { return shown(o.optionalFlag(f)); }},
        {"list", [](JsonFields& o, std::string_view f) { return shown(o.list(f)); }},
        {"list?", [](JsonFields& o, std::string_view f) { return shown(o.optionalList(f)); }},
        {"object", [](JsonFields& o, std::string_view f) { return shown(o.object(f)); }},
    };
    return table;
}

// Returns the exception's textForm, which, as the expected strings show, is the message prefixed
// with "FormatException: ". A read that throws nothing gives "<no failure>", so the comparison
// fails with a readable value instead of passing.
QString failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const FormatException& error) {
        return error.textForm();
    }
    return QStringLiteral("<no failure>");
}

} // namespace

class TestJsonFields : public QObject {
    Q_OBJECT

private slots:
    void accessors_data();
    void accessors();
    void keysFoundInAnyOrder();
    void wholeValues();
    void textsReadOnSeveralThreadsAtOnce();
    void shortKeysAndTextsToldApartByEachByte();
};

// Each row names an accessor key from accessorTable, a field in record, and the expected text.
// integer accepts only a JSON integer within qint64, while integerPart accepts any number and
// truncates toward zero. The remaining rows check that a wrong kind names both the kind expected
// and the kind found.
void TestJsonFields::accessors_data() {
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("result"); // the value shown, or the FormatException message
    const auto row = [](const char* name, const char* accessor, const char* field, const char* result) {
        QTest::newRow(name) << accessor << field << result;
    };
    // A JSON integer only.
    row("integer", "integer", "whole", "5");
    row("negative integer", "integer", "negative", "-12");
    // 18446744073709551615 is still a JSON integer but does not fit a qint64, so integer refuses
    // it while naming its kind as a whole number.
    row("integer beyond 64 bits", "integer", "huge",
        R"(Field "huge": expected a whole number, found a whole number)");
    row("5.0 is no integer", "integer", "realWhole",
        R"(Field "realWhole": expected a whole number, found a real number)");
    row("integer missing", "integer", "absent", R"(Field "absent": missing)");
    // A null counts as missing for the plain accessors, while the optional form of the same field
    // gives "none".
    row("integer null", "integer", "nothing", R"(Field "nothing": missing)");
    row("optional integer null", "integer?", "nothing", "none");
    row("optional integer missing", "integer?", "absent", "none");
    row("optional integer wrong type", "integer?", "text",
        R"(Field "text": expected a whole number, found a text)");
    row("optional integer with a fraction", "integer?", "fraction",
        R"(Field "fraction": expected a whole number, found a real number)");
    // Any number, its integer part.
    row("integer part toward zero", "integerPart", "fraction", "-7");
    row("integer part of 5.0", "integerPart", "realWhole", "5");
    row("integer part of an exponent", "integerPart", "exponent", "400");
    row("integer part of an integer", "integerPart", "negative", "-12");
    row("integer part beyond 64 bits", "integerPart", "huge",
        R"(Field "huge": the number is out of the whole-number range)");
    // Even the optional form throws here: only missing and null give "none", and an out-of-range
    // number is an error.
    row("integer part of a huge real", "integerPart?", "tooLarge",
        R"(Field "tooLarge": the number is out of the whole-number range)");
    row("integer part of a text", "integerPart", "text", R"(Field "text": expected a number, found a text)");
    row("integer part of a flag", "integerPart?", "flag",
        R"(Field "flag": expected a number, found true or false)");
    row("integer part missing", "integerPart", "absent", R"(Field "absent": missing)");
    row("optional integer part null", "integerPart?", "nothing", "none");
    // The other types.
    row("real", "real", "real", "2.5");
    row("integer accepted as real", "real", "whole", "5");
    row("real from text", "real", "text", R"(Field "text": expected a number, found a text)");
    row("optional real", "real?", "realWhole", "5");
    row("text", "text", "text", "Pump A");
    row("text from number", "text", "whole", R"(Field "whole": expected a text, found a whole number)");
    row("optional text missing", "text?", "absent", "none");
    row("text form of a text", "textForm?", "text", "Pump A");
    // textForm? writes a non-text value back as compact JSON, so {"id": 1} loses its space.
    row("text form of an object", "textForm?", "object", R"({"id":1})");
    row("text form of null", "textForm?", "nothing", "none");
    row("flag", "flag?", "flag", "true");
    row("flag from number", "flag?", "whole",
        R"(Field "whole": expected true or false, found a whole number)");
    row("optional flag null", "flag?", "nothing", "none");
    row("list", "list", "list", "list of 2");
    row("list from object", "list", "object", R"(Field "object": expected a list, found an object)");
    row("optional list missing", "list?", "absent", "none");
    row("object", "object", "object", "object of 1");
    row("object from list", "object", "list", R"(Field "list": expected an object, found a list)");
}

// Each row parses record afresh and wraps its root. A FormatException is caught, and its bare
// message(), without the class prefix, is what the row compares.
void TestJsonFields::accessors() {
    QFETCH(QString, accessor);
    QFETCH(QString, field);
    QFETCH(QString, result);
    const JsonDocumentPointer document = JsonDocument::parse(record);
    JsonFields fields(document->root(), "the record");
    const std::string name = field.toStdString();

    QString outcome;
    try {
        outcome = accessorTable().value(accessor)(fields, name);
    } catch (const FormatException& error) {
        outcome = error.message();
    }
    QCOMPARE(outcome, result);
}

void TestJsonFields::keysFoundInAnyOrder() {
    const JsonDocumentPointer document = JsonDocument::parse(R"({"a": 1, "b": null, "c": 3, "d": "four"})");
    JsonFields fields(document->root(), "the record");

    // Backwards, forwards, the same key twice, and keys that are not there between them.
    QCOMPARE(fields.optionalText("d"), QStringLiteral("four"));
    QCOMPARE(fields.optionalInteger("a"), 1);
    // has answers false both for a missing key and for a null one ("b"), while contains is true
    // for any key present, null included.
    QVERIFY(!fields.has("e"));
    QCOMPARE(fields.integer("c"), 3);
    QCOMPARE(fields.integer("c"), 3);
    QVERIFY(!fields.has("b"));
    QVERIFY(fields.contains("b"));
    QVERIFY(!fields.contains("e"));
    QCOMPARE(fields.optionalInteger("a"), 1);
    QCOMPARE(fields.utf8("d"), std::string_view("four"));
    // Lookup is case-sensitive, so "A" does not find "a". The field message names only the key,
    // not "the record".
    QCOMPARE(failureOf([&] { fields.integer("A"); }), R"(FormatException: Field "A": missing)");
}

// Reads the values of a top-level list through the free helpers. The name passed to each helper
// heads its failure message, and asElementObject adds the index, as in users[1].
void TestJsonFields::wholeValues() {
    const JsonDocumentPointer list = JsonDocument::parse(R"([{"id": 1}, "two", 7.9, 7.0, 7])");
    const JsonArray elements = asArray(list->root(), "the answer");
    QCOMPARE(elements.size(), size_t(5));
    QCOMPARE(asElementObject(elements.at(0).value(), "users", 0).size(), size_t(1));
    QCOMPARE(failureOf([&] { asElementObject(elements.at(1).value(), "users", 1); }),
             "FormatException: users[1]: expected an object, found a text");
    // asIntegerPart turns 7.9 into 7, while asInteger accepts 7 but refuses 7.0 below.
    QCOMPARE(asIntegerPart(elements.at(2).value(), "the status"), 7);
    QCOMPARE(asInteger(elements.at(4).value(), "the answer"), 7);
    QCOMPARE(failureOf([&] { asInteger(elements.at(3).value(), "the answer"); }),
             "FormatException: the answer: expected a whole number, found a real number");
    QCOMPARE(failureOf([&] { asIntegerPart(elements.at(1).value(), "the status"); }),
             "FormatException: the status: expected a number, found a text");

    // The constructor itself throws when the root is not an object; ifObject is the check that
    // yields nothing instead of throwing.
    QCOMPARE(failureOf([&] { JsonFields(list->root(), "the answer"); }),
             "FormatException: the answer: expected an object, found a list");
    QCOMPARE(failureOf([&] { asArray(elements.at(0).value(), "the answer"); }),
             "FormatException: the answer: expected a list, found an object");
    QVERIFY(!JsonFields::ifObject(list->root()));
    QVERIFY(JsonFields::ifObject(elements.at(0).value())->has("id"));
    // Only a JSON integer is one: 7.0, a text or an object is none.
    QCOMPARE(ifInteger(elements.at(4).value()), std::optional<qint64>(7));
    for (const int index : {0, 1, 2, 3})
        QVERIFY(!ifInteger(elements.at(size_t(index)).value()));
    // A top-level number beyond the qint64 range also yields none rather than some other value.
    QVERIFY(!ifInteger(JsonDocument::parse("18446744073709551615")->root()));
}

// Large answers are read on the pool, two at a time: the texts shared between records must not be shared
// between threads.
void TestJsonFields::textsReadOnSeveralThreadsAtOnce() {
    // All four threads read the one document. Each thread builds its own JsonFields every round
    // and does 4 reads per round over 20000 rounds. Any interference therefore comes from what the
    // document or JsonFields holds outside one instance. wrong is atomic because every thread may
    // increment it.
    const JsonDocumentPointer document =
        JsonDocument::parse(R"({"units": "psi", "colour": "ff4caf50", "type": "analog", "slot": "AI-1"})");
    const std::vector<std::pair<std::string_view, QString>> expected = {
        {"units", "psi"}, {"colour", "ff4caf50"}, {"type", "analog"}, {"slot", "AI-1"}};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int thread = 0; thread < 4; ++thread) {
        readers.emplace_back([&] {
            for (int round = 0; round < 20000; ++round) {
                JsonFields fields(document->root(), "the record");
                for (const auto& [field, text] : expected) {
                    if (fields.text(field) != text)
                        ++wrong;
                }
            }
        });
    }
    // Joining every thread before the comparison makes wrong hold the outcome of all 320000 reads.
    for (std::thread& reader : readers)
        reader.join();
    QCOMPARE(wrong.load(), 0);
}

// Keys and shared texts are compared a word at a time: texts of every short length that differ in one byte
// only, at each place, must each find their own key and come back as themselves, read in order and out of
// it, and twice, once the shared texts hold them.
void TestJsonFields::shortKeysAndTextsToldApartByEachByte() {
    // For each length L from 1 to 20, takes the prefix of "abcdefghijklmnopqrst" plus L variants
    // with one byte turned to 'Z'. That gives 1 + L texts per length and 230 distinct texts in
    // all; for L = 3 they are "abc", "Zbc", "aZc" and "abZ".
    std::vector<std::string> texts;
    for (size_t length = 1; length <= 20; ++length) {
        const std::string base = std::string("abcdefghijklmnopqrst").substr(0, length);
        texts.push_back(base);
        for (size_t place = 0; place < length; ++place) {
            std::string variant = base;
            variant[place] = 'Z';
            texts.push_back(variant);
        }
    }
    // Builds one object where each text is both key and value. The comma goes before every entry
    // but the first, which is detected by json still holding only "{". The texts hold letters
    // only, so no escaping is needed.
    std::string json = "{";
    for (const std::string& text : texts)
        json += (json.size() > 1 ? ",\"" : "\"") + text + "\":\"" + text + "\"";
    json += "}";
    const JsonDocumentPointer document = JsonDocument::parse(QByteArray::fromStdString(json));
    int wrong = 0;
    // Each pass uses a fresh JsonFields, and the second round repeats both the forward and
    // backward orders.
    for (int round = 0; round < 2; ++round) {
        JsonFields inOrder(document->root(), "the record");
        for (const std::string& text : texts)
            wrong += inOrder.text(text) == QString::fromStdString(text) ? 0 : 1;
        JsonFields backwards(document->root(), "the record");
        for (auto text = texts.rbegin(); text != texts.rend(); ++text)
            wrong += backwards.text(*text) == QString::fromStdString(*text) ? 0 : 1;
    }
    QCOMPARE(wrong, 0);
    // "abcY" differs from the key "abcd" only in its last byte. "abcdefghiYklmnopq" differs from
    // the 17-letter prefix only at index 9, with a 'Y' that no variant uses, so neither may be
    // found.
    JsonFields fields(document->root(), "the record");
    QVERIFY(!fields.has("abcY"));
    QVERIFY(!fields.has("abcdefghiYklmnopq"));
}

QTEST_GUILESS_MAIN(TestJsonFields)
#include "test_json_fields.moc"
