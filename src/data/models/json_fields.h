#pragma once

#include "data/models/json_read.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>
#include <vector>

// The fields of one JSON object read by name with the rules and messages of json_read.h, for the device and
// alert records, whose answers run to tens of thousands of objects. Each key is looked up from where the
// previous one was found, so a reader that asks in the order the service writes the keys finds each at
// once instead of scanning the object again. An object with a key twice may give either value.
class JsonFields {
public:
    // Throws FormatException naming `what` when the value is not an object.
    JsonFields(JsonValue value, std::string_view what);

    // Present with a value other than null.
    bool has(std::string_view field);

    // Missing or null is none (or throws "missing" for the required forms); a present value of the wrong
    // type throws FormatException naming the field.
    std::optional<qint64> optionalWhole(std::string_view field); // a JSON integer
    qint64 whole(std::string_view field);
    std::optional<double> optionalReal(std::string_view field); // any JSON number
    std::optional<QString> optionalText(std::string_view field);
    std::optional<bool> optionalFlag(std::string_view field);
    std::optional<JsonArray> optionalList(std::string_view field);
    JsonArray list(std::string_view field);
    JsonValue object(std::string_view field); // a required object, as a value for its reader

    // A JSON number, or a text holding a decimal number ("0", " -2.5", "1e3"); other text fails.
    std::optional<double> optionalRealOrDecimalText(std::string_view field);
    // The whole number that the value's text form holds: a JSON integer or a text of one; anything else
    // (a fraction, a word, a list) is none without failing.
    std::optional<qint64> optionalWholeTextForm(std::string_view field);
    // A list of JSON integers.
    std::optional<std::vector<qint64>> optionalWholeList(std::string_view field);
    // An ISO 8601 text (without zone designator: local time), as DateTimeText::parseIso reads it.
    QDateTime dateTime(std::string_view field);
    std::optional<QDateTime> optionalDateTime(std::string_view field);

    // A key the system does not store: it must have the type when present, then it is dropped.
    void dropWhole(std::string_view field) { (void)optionalWhole(field); }
    void dropText(std::string_view field); // checked without making the text
    void dropNumber(std::string_view field) { (void)optionalReal(field); }

private:
    std::optional<JsonValue> _find(std::string_view field);
    JsonValue _required(std::string_view field);

    JsonObject::iterator _begin;
    JsonObject::iterator _end;
    JsonObject::iterator _next;
    JsonObject::iterator _last; // the key found last, valid once _found
    bool _found = false;
};
