#pragma once

#include "data/models/short_bytes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <vector>

// The one way records read JSON, and the only code that inspects JSON types. Every accessor takes the
// name of what it reads for its error: a present value of the wrong type throws FormatException naming
// the field ("Field "id": expected a whole number, found a text"), a required field that is missing or
// null throws ("Field "id": missing"), and an optional one that is missing or null is none.
//
// Whole numbers follow one of two rules, chosen per field:
// - integer: a JSON integer only; a number written with a fraction or an exponent fails, 7.0 too.
// - integerPart: any JSON number, its fraction dropped toward zero (7.9 gives 7, -7.9 gives -7); a number
//   beyond the range of qint64 fails.

using JsonValue = simdjson::dom::element;
using JsonObject = simdjson::dom::object;
using JsonArray = simdjson::dom::array;
// The elements of an answer's array handed out one at a time, each valid only during its call; false when
// not all of them were (JsonDocument::forEachElement), and then the whole answer is read instead.
using JsonElements = std::function<bool(const std::function<void(JsonValue)>&)>;

// A whole value rather than a field of an object; "what" names it in the error ("the answer").
JsonArray asArray(JsonValue value, std::string_view what);
qint64 asInteger(JsonValue value, std::string_view what);
qint64 asIntegerPart(JsonValue value, std::string_view what);
// An element of a list that must be an object; the error names "<list>[<index>]".
JsonObject asElementObject(JsonValue element, std::string_view list, size_t index);
// The text of a value that is a JSON string; none for any other value.
std::optional<QString> ifText(JsonValue value);
// The number of a value that is a JSON integer within qint64; none for any other value.
std::optional<qint64> ifInteger(JsonValue value);

// The fields of one JSON object. Each key is looked up from where the previous one was found, so a reader
// that asks in the order the service writes the keys finds each at once instead of scanning the object
// again; asking out of order only costs a scan. An object with a key twice may give either value.
//
// The accessors are inline so that the common case, the key right after the one found last, compares
// against the literal name in a few word loads; the conversions and the scan are out of line.
class JsonFields {
public:
    // Throws FormatException naming `what` when the value is not an object.
    JsonFields(JsonValue value, std::string_view what) : JsonFields(_objectOf(value, what)) {}
    // None when the value is not an object.
    static std::optional<JsonFields> ifObject(JsonValue value);

    // Present with a value other than null.
    bool has(std::string_view field) { return _find(field).has_value(); }
    // Present, null included.
    bool contains(std::string_view field) { return _seek(field); }

    qint64 integer(std::string_view field) { return _integer(_required(field), field); }
    std::optional<qint64> optionalInteger(std::string_view field) {
        return _optional<&JsonFields::_integer>(field);
    }
    qint64 integerPart(std::string_view field) { return _integerPart(_required(field), field); }
    std::optional<qint64> optionalIntegerPart(std::string_view field) {
        return _optional<&JsonFields::_integerPart>(field);
    }
    // A list of JSON integers.
    std::optional<std::vector<qint64>> optionalIntegerList(std::string_view field);
    // The whole number that the value's text form holds: a JSON integer or a text of one; anything else
    // (a fraction, a word, a list) is none without failing.
    std::optional<qint64> optionalIntegerInTextForm(std::string_view field);

    // Any JSON number.
    double real(std::string_view field) { return _real(_required(field), field); }
    std::optional<double> optionalReal(std::string_view field) {
        return _optional<&JsonFields::_real>(field);
    }
    // A JSON number, or a text holding a decimal number ("0", " -2.5", "1e3"); other text fails.
    std::optional<double> optionalRealOrDecimalText(std::string_view field);

    QString text(std::string_view field) { return _text(_required(field), field); }
    std::optional<QString> optionalText(std::string_view field) {
        return _optional<&JsonFields::_text>(field);
    }
    // A text as its UTF-8 bytes, valid while the document lives.
    std::string_view utf8(std::string_view field) { return _utf8(_required(field), field); }
    std::optional<std::string_view> optionalUtf8(std::string_view field) {
        return _optional<&JsonFields::_utf8>(field);
    }
    // A JSON text as itself, any other value as its JSON text.
    std::optional<QString> optionalTextForm(std::string_view field);

    std::optional<bool> optionalFlag(std::string_view field) { return _optional<&JsonFields::_flag>(field); }
    JsonArray list(std::string_view field) { return _list(_required(field), field); }
    std::optional<JsonArray> optionalList(std::string_view field) {
        return _optional<&JsonFields::_list>(field);
    }
    JsonValue object(std::string_view field); // a required object, as a value for its reader

    // An ISO 8601 text (without zone designator: local time), as DateTimeText::parseIso reads it.
    QDateTime dateTime(std::string_view field) { return _dateTime(_required(field), field); }
    std::optional<QDateTime> optionalDateTime(std::string_view field) {
        return _optional<&JsonFields::_dateTime>(field);
    }

    // The value as it comes: invalid for null or missing; an integer as qint64 (quint64 above its range), a
    // real as double, a text as QString, a flag as bool, a list as QVariantList, an object as QVariantMap.
    QVariant optionalAny(std::string_view field);

    // A key the system does not store: it must have the type when present, then it is dropped.
    void dropInteger(std::string_view field) { (void)optionalInteger(field); }
    void dropNumber(std::string_view field) { (void)optionalReal(field); }
    void dropFlag(std::string_view field) { (void)optionalFlag(field); }
    void dropText(std::string_view field) { (void)optionalUtf8(field); }

private:
    // The field read by the accessor, or none when it is missing or null.
    template <auto read>
    auto _optional(std::string_view field) -> std::optional<decltype(read(JsonValue(), field))> {
        const std::optional<JsonValue> value = _find(field);
        if (!value)
            return std::nullopt;
        return read(*value, field);
    }

    explicit JsonFields(JsonObject object) : _begin(object.begin()), _end(object.end()), _next(_begin) {}
    static JsonObject _objectOf(JsonValue value, std::string_view what) {
        if (!value.is_object())
            _notAnObject(value, what);
        return value.get_object().value_unsafe();
    }

    // Moves to the key; false when the object has none of that name.
    bool _seek(std::string_view field) {
        if (_next != _end && _next.key_length() == field.size() &&
            short_bytes::same(_next.key_c_str(), field.data(), field.size())) {
            _foundAt(_next);
            return true;
        }
        return _seekElsewhere(field);
    }
    bool _seekElsewhere(std::string_view field);
    void _foundAt(JsonObject::iterator key) {
        _found = true;
        _last = key;
        _next = key;
        ++_next;
    }
    std::optional<JsonValue> _find(std::string_view field) {
        if (!_seek(field))
            return std::nullopt;
        const JsonValue value = _last.value();
        return value.is_null() ? std::nullopt : std::optional(value);
    }
    JsonValue _required(std::string_view field) {
        const std::optional<JsonValue> value = _find(field);
        if (!value)
            _missing(field);
        return *value;
    }

    static qint64 _integer(JsonValue value, std::string_view field) {
        // Above the range of qint64 a UINT64 cannot be held, which is no different from the wrong type.
        if (!value.is_int64())
            _wrongType(value, field, "a whole number");
        return value.get_int64().value_unsafe();
    }
    static qint64 _integerPart(JsonValue value, std::string_view field) {
        return value.is_int64() ? value.get_int64().value_unsafe() : _integerPartOfOther(value, field);
    }
    static qint64 _integerPartOfOther(JsonValue value, std::string_view field);
    static double _real(JsonValue value, std::string_view field) {
        if (value.is_double())
            return value.get_double().value_unsafe();
        if (value.is_int64())
            return double(value.get_int64().value_unsafe());
        return _realOfOther(value, field);
    }
    static double _realOfOther(JsonValue value, std::string_view field);
    static std::string_view _utf8(JsonValue value, std::string_view field) {
        if (!value.is_string())
            _wrongType(value, field, "a text");
        return value.get_string().value_unsafe();
    }
    static QString _text(JsonValue value, std::string_view field);
    static bool _flag(JsonValue value, std::string_view field) {
        if (!value.is_bool())
            _wrongType(value, field, "true or false");
        return value.get_bool().value_unsafe();
    }
    static JsonArray _list(JsonValue value, std::string_view field) {
        if (!value.is_array())
            _wrongType(value, field, "a list");
        return value.get_array().value_unsafe();
    }
    static QDateTime _dateTime(JsonValue value, std::string_view field);

    [[noreturn]] static void _wrongType(JsonValue value, std::string_view field, const char* expected);
    [[noreturn]] static void _missing(std::string_view field);
    [[noreturn]] static void _notAnObject(JsonValue value, std::string_view what);

    JsonObject::iterator _begin;
    JsonObject::iterator _end;
    JsonObject::iterator _next;
    JsonObject::iterator _last; // the key found last, valid once _found
    bool _found = false;
};
