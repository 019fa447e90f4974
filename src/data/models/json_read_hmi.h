#pragma once

#include "data/models/json_read.h"

#include <QString>
#include <QVariant>

// Accessors the HMI and trend records need beside json_read.h: whole numbers that may come as any JSON
// number (the integer part is taken, toward zero), single values, values of any type, and readers of one
// field's value for records that walk their object once instead of looking every key up.

// Any JSON number; a fraction is dropped (7.9 gives 7, -7.9 gives -7). A number beyond the range of
// qint64 throws FormatException like a value of the wrong type.
qint64 readIntegerPart(JsonObject object, std::string_view field);
std::optional<qint64> readOptionalIntegerPart(JsonObject object, std::string_view field);

// The value itself: a JSON integer (5.0 is not one), or any number with its integer part taken.
qint64 asWhole(JsonValue value, std::string_view what);
qint64 asIntegerPart(JsonValue value, std::string_view what);

// The value as it comes: none for null or missing; a whole number as qint64 (quint64 above its range),
// a real as double, text as QString, a flag as bool, a list as QVariantList, an object as QVariantMap.
QVariant readOptionalAny(JsonObject object, std::string_view field);

// One field's value, already found; null is none, another wrong type throws FormatException naming it.
std::optional<double> optionalRealValue(JsonValue value, std::string_view field);
std::optional<qint64> optionalIntegerPartValue(JsonValue value, std::string_view field);
std::optional<bool> optionalFlagValue(JsonValue value, std::string_view field);
std::optional<JsonArray> optionalListValue(JsonValue value, std::string_view field);
std::optional<QString> optionalTextValue(JsonValue value, std::string_view field);
// The UTF-8 bytes of a text, valid while the document lives.
std::optional<std::string_view> optionalTextBytesValue(JsonValue value, std::string_view field);
// For texts of few distinct values (widget types, units, value types, option labels): equal
// texts share one string instead of each taking its own.
std::optional<QString> optionalSharedTextValue(JsonValue value, std::string_view field);
