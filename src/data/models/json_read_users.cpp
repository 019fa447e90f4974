/*
 * Helpers for the user records that work on simdjson elements directly: a strict whole-number
 * check for list items, a text reader that falls back to a value's compact JSON, and two checks
 * that never throw.
 */
#include "data/models/json_read_users.h"

#include "core/errors/exceptions.h"

qint64 readWholeItem(JsonValue item, std::string_view what) {
    if (!item.is_int64())
        throw FormatException(QStringLiteral("%1: expected a whole number")
                                  .arg(QString::fromUtf8(what.data(), qsizetype(what.size()))));
    return item.get_int64().value_unsafe();
}

std::optional<QString> readOptionalValueText(JsonObject object, std::string_view field) {
    JsonValue value;
    if (object.at_key(field).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    if (value.is_string()) {
        const std::string_view text = value.get_string().value_unsafe();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    // Non-text values are written as minified JSON: 5 gives "5" and {"a": 1} gives {"a":1}.
    return QString::fromStdString(simdjson::minify(value));
}

std::optional<JsonObject> objectOrNone(JsonValue value) {
    if (!value.is_object())
        return std::nullopt;
    return value.get_object().value_unsafe();
}

bool hasField(JsonObject object, std::string_view field) {
    JsonValue value;
    // True for a null value as well, unlike the readers, which treat null as absent.
    return object.at_key(field).get(value) == simdjson::SUCCESS;
}
