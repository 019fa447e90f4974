#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <simdjson.h>
#include <string_view>

// The typed accessors through which records read JSON: the only code that inspects JSON types. A present
// value of the wrong type throws FormatException naming the field; a required field that is missing or
// null throws too; an optional one that is missing or null is none.

using JsonValue = simdjson::dom::element;
using JsonObject = simdjson::dom::object;
using JsonArray = simdjson::dom::array;

// For readers of their own: the field name as text, the name of a value's JSON type ("a text"), and the
// failure of a present value of the wrong type ("Field "id": expected a whole number, found a text").
QString fieldName(std::string_view field);
QString foundName(JsonValue value);
[[noreturn]] void wrongType(std::string_view field, const char* expected, JsonValue found);

// The value itself as an object or a list; "what" names it in the error ("the answer", "users[2]").
JsonObject asObject(JsonValue value, std::string_view what);
JsonArray asArray(JsonValue value, std::string_view what);

// A whole number: the JSON text has no fraction or exponent (5.0 is not one).
qint64 readWhole(JsonObject object, std::string_view field);
std::optional<qint64> readOptionalWhole(JsonObject object, std::string_view field);

// Any JSON number.
double readReal(JsonObject object, std::string_view field);
std::optional<double> readOptionalReal(JsonObject object, std::string_view field);

QString readText(JsonObject object, std::string_view field);
std::optional<QString> readOptionalText(JsonObject object, std::string_view field);

bool readFlag(JsonObject object, std::string_view field);
std::optional<bool> readOptionalFlag(JsonObject object, std::string_view field);

JsonArray readList(JsonObject object, std::string_view field);
std::optional<JsonArray> readOptionalList(JsonObject object, std::string_view field);

JsonObject readObject(JsonObject object, std::string_view field);
std::optional<JsonObject> readOptionalObject(JsonObject object, std::string_view field);
