/*
 * Reads typed values out of simdjson DOM objects and turns every missing required field or wrong
 * type into a FormatException whose message names the field. Each public reader first looks the
 * key up with present, which treats a missing key and a JSON null alike. The required readers then
 * throw on none, while the optional ones go through optionalOf and pass none through. Both kinds
 * then share one converter per type, which checks the element type before calling value_unsafe. So
 * a required reader and its optional twin report the same wrong-type message.
 */
#include "data/models/json_read.h"

#include "core/errors/exceptions.h"

using simdjson::dom::element_type;

QString fieldName(std::string_view field) {
    // A string_view need not end in a zero byte, so the size is passed explicitly instead of
    // relying on a terminator.
    return QString::fromUtf8(field.data(), qsizetype(field.size()));
}

QString foundName(JsonValue value) {
    // INT64 and UINT64 share one name, so an error message never shows which integer type simdjson
    // chose.
    switch (value.type()) {
    case element_type::ARRAY:
        return QStringLiteral("a list");
    case element_type::OBJECT:
        return QStringLiteral("an object");
    case element_type::INT64:
    case element_type::UINT64:
        return QStringLiteral("a whole number");
    case element_type::DOUBLE:
        return QStringLiteral("a real number");
    case element_type::STRING:
        return QStringLiteral("a text");
    case element_type::BOOL:
        return QStringLiteral("true or false");
    case element_type::NULL_VALUE:
        return QStringLiteral("null");
    }
    // Only reached for a type value outside the cases listed above.
    return QStringLiteral("an unknown value");
}

void wrongType(std::string_view field, const char* expected, JsonValue found) {
    // Example: field "id", expected "a whole number", and a found string give: Field "id":
    // expected a whole number, found a text.
    throw FormatException(QStringLiteral("Field \"%1\": expected %2, found %3")
                              .arg(fieldName(field), QLatin1String(expected), foundName(found)));
}

namespace {

// The field's value, or none when it is missing or null.
std::optional<JsonValue> present(JsonObject object, std::string_view field) {
    JsonValue value;
    // at_key fails when the key is absent. Folding null into the same none lets required report
    // both as missing, and lets the optional readers return none for both.
    if (object.at_key(field).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

// The message is the same for an absent key and a null value: Field "x": missing.
JsonValue required(JsonObject object, std::string_view field) {
    std::optional<JsonValue> value = present(object, field);
    if (!value)
        throw FormatException(QStringLiteral("Field \"%1\": missing").arg(fieldName(field)));
    return *value;
}

qint64 toWhole(JsonValue value, std::string_view field) {
    // Only an element simdjson typed as INT64 passes, so a literal such as 5.0 is DOUBLE and fails
    // with "found a real number".
    if (value.is_int64())
        return value.get_int64().value_unsafe();
    // Above the range of qint64 a UINT64 cannot be held, which is no different from the wrong type.
    wrongType(field, "a whole number", value);
}

// Integers are widened to double, so magnitudes above 2^53 round to the nearest double; for
// example, 9007199254740993 becomes 9007199254740992.
double toReal(JsonValue value, std::string_view field) {
    if (value.is_int64())
        return double(value.get_int64().value_unsafe());
    if (value.is_uint64())
        return double(value.get_uint64().value_unsafe());
    if (value.is_double())
        return value.get_double().value_unsafe();
    // Reached for a text, flag, list or object; null never gets here through required or
    // optionalOf.
    wrongType(field, "a number", value);
}

QString toText(JsonValue value, std::string_view field) {
    if (!value.is_string())
        wrongType(field, "a text", value);
    const std::string_view text = value.get_string().value_unsafe();
    // The text is copied into the QString, so the result does not depend on the parsed document
    // staying alive.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool toFlag(JsonValue value, std::string_view field) {
    if (!value.is_bool())
        wrongType(field, "true or false", value);
    return value.get_bool().value_unsafe();
}

JsonArray toList(JsonValue value, std::string_view field) {
    if (!value.is_array())
        wrongType(field, "a list", value);
    return value.get_array().value_unsafe();
}

JsonObject toObject(JsonValue value, std::string_view field) {
    if (!value.is_object())
        wrongType(field, "an object", value);
    return value.get_object().value_unsafe();
}

template <class T, class Convert>
std::optional<T> optionalOf(JsonObject object, std::string_view field, Convert convert) {
    std::optional<JsonValue> value = present(object, field);
    // convert runs only on a present value, so an optional field of the wrong type still throws
    // instead of becoming none.
    return value ? std::optional<T>(convert(*value, field)) : std::nullopt;
}

} // namespace

// Unlike the field readers, the message has no "Field" prefix and uses "what" as given, for
// example: users[2]: expected an object, found a list.
JsonObject asObject(JsonValue value, std::string_view what) {
    if (!value.is_object())
        throw FormatException(
            QStringLiteral("%1: expected an object, found %2").arg(fieldName(what), foundName(value)));
    return value.get_object().value_unsafe();
}

JsonArray asArray(JsonValue value, std::string_view what) {
    if (!value.is_array())
        throw FormatException(
            QStringLiteral("%1: expected a list, found %2").arg(fieldName(what), foundName(value)));
    return value.get_array().value_unsafe();
}

qint64 readWhole(JsonObject object, std::string_view field) {
    // Each required reader is required() followed by its type's converter; both steps throw
    // FormatException.
    return toWhole(required(object, field), field);
}
std::optional<qint64> readOptionalWhole(JsonObject object, std::string_view field) {
    // Each optional reader passes the same converter to optionalOf, so its errors match the
    // required reader's.
    return optionalOf<qint64>(object, field, toWhole);
}

double readReal(JsonObject object, std::string_view field) {
    return toReal(required(object, field), field);
}
std::optional<double> readOptionalReal(JsonObject object, std::string_view field) {
    return optionalOf<double>(object, field, toReal);
}

QString readText(JsonObject object, std::string_view field) {
    return toText(required(object, field), field);
}
std::optional<QString> readOptionalText(JsonObject object, std::string_view field) {
    return optionalOf<QString>(object, field, toText);
}

bool readFlag(JsonObject object, std::string_view field) {
    return toFlag(required(object, field), field);
}
std::optional<bool> readOptionalFlag(JsonObject object, std::string_view field) {
    return optionalOf<bool>(object, field, toFlag);
}

JsonArray readList(JsonObject object, std::string_view field) {
    return toList(required(object, field), field);
}
std::optional<JsonArray> readOptionalList(JsonObject object, std::string_view field) {
    return optionalOf<JsonArray>(object, field, toList);
}

JsonObject readObject(JsonObject object, std::string_view field) {
    return toObject(required(object, field), field);
}
std::optional<JsonObject> readOptionalObject(JsonObject object, std::string_view field) {
    return optionalOf<JsonObject>(object, field, toObject);
}
