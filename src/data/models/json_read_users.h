#pragma once

#include "data/models/json_read.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>

// Typed accessors the user records need beyond json_read.h, with the same rules.

// A list item that must be a whole number; "what" names it in the error ("roles[2]").
qint64 readWholeItem(JsonValue item, std::string_view what);

// The field's value as text: a JSON text as itself, any other value as its JSON text; none when the field
// is missing or null.
std::optional<QString> readOptionalValueText(JsonObject object, std::string_view field);

// The value as an object; none when it is any other value.
std::optional<JsonObject> objectOrNone(JsonValue value);

// Whether the field is there at all, null included.
bool hasField(JsonObject object, std::string_view field);
