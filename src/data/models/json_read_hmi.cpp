/*
 * Adds lenient readers for the HMI and trend records on top of the strict ones. integerPart
 * accepts any JSON number, truncates it toward zero and rejects values outside qint64, and
 * toVariant recursively turns any JSON value into a QVariant. The optional…Value functions take an
 * element the caller has already found, return none for null and throw through wrongType for other
 * wrong types. The text readers differ in what they return: a copied QString, a view of the
 * document's bytes, or a QString from a function-local SharedTexts cache that all calls share.
 */
#include "data/models/json_read_hmi.h"

#include "core/errors/exceptions.h"
#include "data/models/json_read.h"

#include <array>
#include <cmath>
#include <string>

namespace {

using simdjson::dom::element_type;

[[noreturn]] void outOfRange(std::string_view field) {
    // This message, unlike wrongType's, does not name the found type, because the value is a
    // number of the right kind that is simply too large.
    throw FormatException(
        QStringLiteral("Field \"%1\": the number is out of the whole-number range").arg(fieldName(field)));
}

qint64 integerPart(JsonValue value, std::string_view field) {
    // An INT64 is returned exactly; only doubles are truncated.
    if (value.is_int64())
        return value.get_int64().value_unsafe();
    if (value.is_double()) {
        // trunc runs before the range test, so 7.9 gives 7 and -7.9 gives -7; 1e19 stays at or
        // above 2^63 and goes to outOfRange.
        const double number = std::trunc(value.get_double().value_unsafe());
        // 2^63 itself is out of range; every double below it converts exactly.
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0)
            return qint64(number);
        outOfRange(field);
    }
    if (value.is_uint64())
        outOfRange(field);
    // Reached for a text, flag, list or object, and for null when a caller passes one straight to
    // asIntegerPart.
    wrongType(field, "a number", value);
}

std::optional<JsonValue> presentValue(JsonObject object, std::string_view field) {
    JsonValue value;
    // Follows the same rule as json_read's present: an absent key and a null value both give none.
    if (object.at_key(field).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

// Recurses through lists and objects. Null and any unlisted type become an invalid QVariant, so
// [1, null, "a"] gives a three-item list whose middle item is invalid.
QVariant toVariant(JsonValue value) {
    switch (value.type()) {
    case element_type::INT64:
        // The cast fixes the stored type to qint64, whatever type int64_t maps to on the platform.
        return QVariant::fromValue(qint64(value.get_int64().value_unsafe()));
    case element_type::UINT64:
        return QVariant::fromValue(quint64(value.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return QVariant(value.get_double().value_unsafe());
    case element_type::STRING: {
        const std::string_view text = value.get_string().value_unsafe();
        return QVariant(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    case element_type::BOOL:
        return QVariant(value.get_bool().value_unsafe());
    case element_type::ARRAY: {
        QVariantList list;
        const JsonArray elements = value.get_array().value_unsafe();
        for (JsonValue element : elements)
            list.append(toVariant(element));
        return list;
    }
    case element_type::OBJECT: {
        // QVariantMap orders its entries by key, so the JSON key order is not kept. If a key
        // appears twice, insert keeps the last value.
        QVariantMap map;
        const JsonObject fields = value.get_object().value_unsafe();
        for (const auto field : fields)
            map.insert(fieldName(field.key), toVariant(field.value));
        return map;
    }
    case element_type::NULL_VALUE:
        break;
    }
    return {};
}

// The strings of short texts read lately, in a direct-mapped table: a lookup is one hash and one compare.
// A text takes its slot the second time in a row that it lands there, so that a rare text does not push
// out a common one. Everything runs on one thread.
class SharedTexts {
public:
    // Example in one slot: the first "bar" only records its hash as the candidate and returns a
    // fresh string; a second "bar" right after it fills the slot. If "baz" lands in the same slot
    // between the two, it becomes the candidate instead, so "bar" must miss twice in a row again.
    QString get(std::string_view text) {
        // maxLength counts UTF-8 bytes; longer texts bypass the table entirely.
        if (text.size() > maxLength)
            return plain(text);
        const quint64 hashed = hash(text);
        // slotCount is a power of two, so the mask keeps the low 11 bits of the hash as the slot
        // index.
        Entry& entry = _entries[hashed & (slotCount - 1)];
        // The key is compared as well as the hash, because two distinct texts can share a hash.
        if (entry.used && entry.hash == hashed && entry.key == text)
            return entry.text;
        if (entry.candidate != hashed) {
            entry.candidate = hashed;
            return plain(text);
        }
        // A stored text stays in its slot until another text lands there twice in a row.
        entry.used = true;
        entry.hash = hashed;
        entry.key.assign(text);
        entry.text = plain(text);
        // The caller gets a QString that shares its buffer with entry.text through Qt's implicit
        // sharing, which is how equal texts end up on one string.
        return entry.text;
    }

private:
    static constexpr size_t maxLength = 40;
    // Must stay a power of two for the mask in get.
    static constexpr size_t slotCount = 2048;

    struct Entry {
        bool used = false;
        quint64 hash = 0;
        quint64 candidate = 0; // the hash of the last text that missed here
        std::string key;
        QString text;
    };

    static QString plain(std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    // FNV-1a: short keys, no need for more.
    static quint64 hash(std::string_view text) {
        quint64 value = 14695981039346656037ull;
        for (const char character : text)
            value = (value ^ static_cast<unsigned char>(character)) * 1099511628211ull;
        // The slot index uses only the low bits, so the final shift folds the high bits into them.
        return value ^ (value >> 29);
    }

    // Each entry owns copies of its key and text, so the table holds nothing that points into a
    // parsed document.
    std::array<Entry, slotCount> _entries;
};

} // namespace

qint64 readIntegerPart(JsonObject object, std::string_view field) {
    const std::optional<JsonValue> value = presentValue(object, field);
    // Uses the same message as the strict required readers, for both a missing key and a null
    // value.
    if (!value)
        throw FormatException(QStringLiteral("Field \"%1\": missing").arg(fieldName(field)));
    return integerPart(*value, field);
}

std::optional<qint64> readOptionalIntegerPart(JsonObject object, std::string_view field) {
    const std::optional<JsonValue> value = presentValue(object, field);
    return value ? std::optional<qint64>(integerPart(*value, field)) : std::nullopt;
}

// The strict counterpart of asIntegerPart: 5.0 is rejected here but gives 5 there.
qint64 asWhole(JsonValue value, std::string_view what) {
    if (!value.is_int64())
        throw FormatException(
            QStringLiteral("%1: expected a whole number, found %2").arg(fieldName(what), foundName(value)));
    return value.get_int64().value_unsafe();
}

qint64 asIntegerPart(JsonValue value, std::string_view what) {
    return integerPart(value, what);
}

QVariant readOptionalAny(JsonObject object, std::string_view field) {
    const std::optional<JsonValue> value = presentValue(object, field);
    // A missing field and a null value both give an invalid QVariant.
    return value ? toVariant(*value) : QVariant();
}

// Integers are widened to double, null gives none, and every other type throws.
std::optional<double> optionalRealValue(JsonValue value, std::string_view field) {
    switch (value.type()) {
    case element_type::DOUBLE:
        return value.get_double().value_unsafe();
    case element_type::INT64:
        return double(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(value.get_uint64().value_unsafe());
    case element_type::NULL_VALUE:
        return std::nullopt;
    default:
        wrongType(field, "a number", value);
    }
}

std::optional<qint64> optionalIntegerPartValue(JsonValue value, std::string_view field) {
    if (value.is_null())
        return std::nullopt;
    return integerPart(value, field);
}

std::optional<bool> optionalFlagValue(JsonValue value, std::string_view field) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_bool())
        wrongType(field, "true or false", value);
    return value.get_bool().value_unsafe();
}

std::optional<JsonArray> optionalListValue(JsonValue value, std::string_view field) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        wrongType(field, "a list", value);
    return value.get_array().value_unsafe();
}

std::optional<QString> optionalTextValue(JsonValue value, std::string_view field) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(field, "a text", value);
    const std::string_view text = value.get_string().value_unsafe();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<std::string_view> optionalTextBytesValue(JsonValue value, std::string_view field) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(field, "a text", value);
    // No copy is made; the view points into the parsed document.
    return value.get_string().value_unsafe();
}

std::optional<QString> optionalSharedTextValue(JsonValue value, std::string_view field) {
    // Built on first call and kept for the whole program, so texts cached while reading one
    // document are reused in later ones.
    static SharedTexts texts;
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(field, "a text", value);
    return texts.get(value.get_string().value_unsafe());
}
