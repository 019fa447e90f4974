#include "data/models/json_fields.h"

#include "core/errors/exceptions.h"
#include "core/text/date_time_text.h"
#include "data/models/json_read_devices.h"

#include <QRegularExpression>
#include <array>
#include <charconv>

namespace {

using simdjson::dom::element_type;

// The answers repeat the same short texts (units, colours, types, slots) over thousands of objects; a small
// cache hands out one implicitly shared QString for each instead of a new one per field. A text of up to
// sixteen bytes is told apart by its length and its two eight-byte halves.
QString sharedText(std::string_view text) {
    constexpr size_t slotCount = 1024;
    if (text.size() > 16)
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    struct Slot {
        quint64 head = 0;
        quint64 tail = 0;
        size_t length = 17; // empty
        QString value;
    };
    // Records are read on the one UI thread only.
    static std::array<Slot, slotCount> cache;
    // Packed byte by byte: for a few bytes a call to memcpy costs more than the whole lookup.
    quint64 head = 0, tail = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        const quint64 byte = quint64(static_cast<unsigned char>(text[index]));
        if (index < 8)
            head |= byte << (8 * index);
        else
            tail |= byte << (8 * (index - 8));
    }
    const quint64 hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ text.size();
    Slot& slot = cache[(hash >> 32) % slotCount];
    if (slot.length != text.size() || slot.head != head || slot.tail != tail) {
        slot.value = QString::fromUtf8(text.data(), qsizetype(text.size()));
        slot.head = head;
        slot.tail = tail;
        slot.length = text.size();
    }
    return slot.value;
}

QString toText(JsonValue value, std::string_view field) {
    if (!value.is_string())
        wrongType(field, "a text", value);
    return sharedText(value.get_string().value_unsafe());
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The syntax of a decimal number; from_chars alone would also take "inf" and "nan".
bool isDecimalNumber(std::string_view text) {
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return decimal.match(QString::fromUtf8(text.data(), qsizetype(text.size()))).hasMatch();
}

int digitsAt(std::string_view text, size_t position, size_t count) {
    int number = 0;
    for (size_t index = position; index < position + count; ++index)
        number = number * 10 + (text[index] - '0');
    return number;
}

bool allDigits(std::string_view text, size_t position, size_t count) {
    if (position + count > text.size())
        return false;
    for (size_t index = position; index < position + count; ++index) {
        if (text[index] < '0' || text[index] > '9')
            return false;
    }
    return true;
}

// The form the service writes, "2024-05-01T10:20:30[.fraction][Z|±hh:mm]", read without the general
// pattern; any other form, and any date or time out of range, is left to DateTimeText::parseIso, which gives
// the same result or the failure.
std::optional<QDateTime> commonIsoForm(std::string_view text) {
    if (text.size() < 19 || !allDigits(text, 0, 4) || text[4] != '-' || !allDigits(text, 5, 2) ||
        text[7] != '-' || !allDigits(text, 8, 2) || text[10] != 'T' || !allDigits(text, 11, 2) ||
        text[13] != ':' || !allDigits(text, 14, 2) || text[16] != ':' || !allDigits(text, 17, 2))
        return std::nullopt;
    size_t position = 19;
    int milliseconds = 0;
    if (position < text.size() && text[position] == '.') {
        const size_t first = ++position;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9')
            ++position;
        const size_t count = position - first;
        if (count == 0)
            return std::nullopt;
        // Milliseconds: the first three digits, padded; further digits are dropped.
        for (size_t index = 0; index < 3; ++index)
            milliseconds = milliseconds * 10 + (index < count ? text[first + index] - '0' : 0);
    }
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2), milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const std::string_view zone = text.substr(position);
    if (zone.empty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == "Z")
        return QDateTime(date, time, Qt::UTC);
    if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && allDigits(zone, 1, 2) && zone[3] == ':' &&
        allDigits(zone, 4, 2)) {
        const int offsetSeconds = (digitsAt(zone, 1, 2) * 60 + digitsAt(zone, 4, 2)) * 60;
        return QDateTime(date, time, Qt::UTC).addSecs(zone[0] == '-' ? offsetSeconds : -offsetSeconds);
    }
    return std::nullopt;
}

QDateTime toDateTime(JsonValue value, std::string_view field) {
    if (!value.is_string())
        wrongType(field, "a text", value);
    const std::string_view text = value.get_string().value_unsafe();
    if (std::optional<QDateTime> common = commonIsoForm(text))
        return *common;
    return DateTimeText::parseIso(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// The keys are short: compared in place rather than through memcmp.
bool isKey(const JsonObject::iterator& key, std::string_view field) {
    if (key.key_length() != field.size())
        return false;
    const char* name = key.key_c_str();
    for (size_t index = 0; index < field.size(); ++index) {
        if (name[index] != field[index])
            return false;
    }
    return true;
}

} // namespace

JsonFields::JsonFields(JsonValue value, std::string_view what) {
    const JsonObject object = asObject(value, what);
    _begin = object.begin();
    _end = object.end();
    _next = _begin;
}

std::optional<JsonValue> JsonFields::_find(std::string_view field) {
    const auto foundAt = [this](JsonObject::iterator key) -> std::optional<JsonValue> {
        _found = true;
        _last = key;
        _next = key;
        ++_next;
        const JsonValue value = key.value();
        return value.is_null() ? std::nullopt : std::optional(value);
    };
    // Mostly the key after the one found last; else the key found last again, as a reader asks whether a
    // key is there before reading it; else the rest of the object.
    if (_next != _end && isKey(_next, field))
        return foundAt(_next);
    if (_found && isKey(_last, field)) {
        const JsonValue value = _last.value();
        return value.is_null() ? std::nullopt : std::optional(value);
    }
    for (JsonObject::iterator key = _next; key != _end; ++key) {
        if (isKey(key, field))
            return foundAt(key);
    }
    for (JsonObject::iterator key = _begin; key != _next; ++key) {
        if (isKey(key, field))
            return foundAt(key);
    }
    return std::nullopt;
}

JsonValue JsonFields::_required(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        throw FormatException(QStringLiteral("Field \"%1\": missing").arg(fieldName(field)));
    return *value;
}

bool JsonFields::has(std::string_view field) {
    return _find(field).has_value();
}

std::optional<qint64> JsonFields::optionalWhole(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (!value->is_int64())
        wrongType(field, "a whole number", *value);
    return value->get_int64().value_unsafe();
}

qint64 JsonFields::whole(std::string_view field) {
    const JsonValue value = _required(field);
    if (!value.is_int64())
        wrongType(field, "a whole number", value);
    return value.get_int64().value_unsafe();
}

std::optional<double> JsonFields::optionalReal(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (value->is_double())
        return value->get_double().value_unsafe();
    if (value->is_int64())
        return double(value->get_int64().value_unsafe());
    if (value->is_uint64())
        return double(value->get_uint64().value_unsafe());
    wrongType(field, "a number", *value);
}

std::optional<QString> JsonFields::optionalText(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    return value ? std::optional(toText(*value, field)) : std::nullopt;
}

void JsonFields::dropText(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (value && !value->is_string())
        wrongType(field, "a text", *value);
}

std::optional<bool> JsonFields::optionalFlag(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (!value->is_bool())
        wrongType(field, "true or false", *value);
    return value->get_bool().value_unsafe();
}

std::optional<JsonArray> JsonFields::optionalList(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        wrongType(field, "a list", *value);
    return value->get_array().value_unsafe();
}

JsonArray JsonFields::list(std::string_view field) {
    const JsonValue value = _required(field);
    if (!value.is_array())
        wrongType(field, "a list", value);
    return value.get_array().value_unsafe();
}

JsonValue JsonFields::object(std::string_view field) {
    const JsonValue value = _required(field);
    if (!value.is_object())
        wrongType(field, "an object", value);
    return value;
}

std::optional<double> JsonFields::optionalRealOrDecimalText(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (!value->is_string()) {
        if (value->is_double())
            return value->get_double().value_unsafe();
        if (value->is_int64())
            return double(value->get_int64().value_unsafe());
        if (value->is_uint64())
            return double(value->get_uint64().value_unsafe());
        wrongType(field, "a number", *value);
    }
    const std::string_view text = trimmed(value->get_string().value_unsafe());
    // The plain digits the service writes need no pattern.
    double number = 0.0;
    const bool plainDigits = !text.empty() &&
                             text.find_first_not_of("0123456789.-") == std::string_view::npos &&
                             text.front() != '.';
    if (plainDigits || isDecimalNumber(text)) {
        const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc() && end == digits.data() + digits.size())
            return number;
        // from_chars leaves a number beyond the range of a double as an error; it reads as infinity.
        if (error == std::errc::result_out_of_range && end == digits.data() + digits.size())
            return QString::fromUtf8(digits.data(), qsizetype(digits.size())).toDouble();
    }
    throw FormatException(
        QStringLiteral("Field \"%1\": expected a decimal number, found the text \"%2\"")
            .arg(fieldName(field), QString::fromUtf8(text.data(), qsizetype(text.size())).left(40)));
}

std::optional<qint64> JsonFields::optionalWholeTextForm(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64().value_unsafe();
    if (value->is_string())
        return wholeNumberInText(value->get_string().value_unsafe());
    // A real's text form carries a fraction, a flag's or a list's is no number at all.
    return std::nullopt;
}

std::optional<std::vector<qint64>> JsonFields::optionalWholeList(std::string_view field) {
    const std::optional<JsonArray> values = optionalList(field);
    if (!values)
        return std::nullopt;
    std::vector<qint64> numbers;
    numbers.reserve(values->size());
    for (JsonValue element : *values) {
        if (!element.is_int64())
            throw FormatException(
                QStringLiteral("Field \"%1\": expected a list of whole numbers").arg(fieldName(field)));
        numbers.push_back(element.get_int64().value_unsafe());
    }
    return numbers;
}

QDateTime JsonFields::dateTime(std::string_view field) {
    return toDateTime(_required(field), field);
}

std::optional<QDateTime> JsonFields::optionalDateTime(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    return value ? std::optional(toDateTime(*value, field)) : std::nullopt;
}
