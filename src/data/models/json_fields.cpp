#include "data/models/json_fields.h"

#include "core/errors/exceptions.h"
#include "core/text/date_time_text.h"
#include "core/text/number_text.h"
#include "data/models/whole_number_text.h"

#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

using simdjson::dom::element_type;

QString utf8Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString typeName(JsonValue value) {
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
    return QStringLiteral("an unknown value");
}

// A field of the wrong type: Field "id": expected a whole number, found a text.
[[noreturn]] void wrongType(std::string_view field, const char* expected, JsonValue found) {
    throw FormatException(QStringLiteral("Field \"%1\": expected %2, found %3")
                              .arg(utf8Text(field), QLatin1String(expected), typeName(found)));
}

// A whole value of the wrong type: the answer: expected a list, found an object.
[[noreturn]] void wrongValueType(std::string_view what, const char* expected, JsonValue found) {
    throw FormatException(QStringLiteral("%1: expected %2, found %3")
                              .arg(utf8Text(what), QLatin1String(expected), typeName(found)));
}

// The integer part of any number; none for another type. A number beyond qint64 calls outOfRange, which
// throws.
template <class Fail> std::optional<qint64> integerPartOf(JsonValue value, Fail outOfRange) {
    if (value.is_int64())
        return value.get_int64().value_unsafe();
    if (value.is_double()) {
        const double number = std::trunc(value.get_double().value_unsafe());
        // 2^63 itself is out of range; every double below it converts exactly.
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0)
            return qint64(number);
        outOfRange();
    }
    if (value.is_uint64())
        outOfRange();
    return std::nullopt;
}

// The answers repeat the same short texts (units, colours, types, slots) over thousands of objects; a small
// cache hands out one implicitly shared QString for each instead of a new one per field. A text of up to
// sixteen bytes is told apart by its length and two words of its bytes. A text takes its slot the second
// time in a row that it misses there, so that texts seen once (names, titles) do not push out common ones.
QString sharedText(std::string_view text) {
    constexpr size_t slotCount = 1024;
    if (text.size() > 16)
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    struct Slot {
        quint64 head = 0;
        quint64 tail = 0;
        size_t length = 17;    // empty
        quint64 candidate = 0; // the hash of the text that missed here last
        QString value;
    };
    // Records are read on the user-interface thread and, for large answers, on the pool, where two answers
    // may be read at once: a cache for each thread.
    thread_local std::array<Slot, slotCount> cache;
    const auto [head, tail] = short_bytes::pack(text);
    const quint64 hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ text.size();
    Slot& slot = cache[(hash >> 32) % slotCount];
    if (slot.length != text.size() || slot.head != head || slot.tail != tail) {
        if (slot.candidate != hash) {
            slot.candidate = hash;
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        slot.value = QString::fromUtf8(text.data(), qsizetype(text.size()));
        slot.head = head;
        slot.tail = tail;
        slot.length = text.size();
    }
    return slot.value;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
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

bool isKey(const JsonObject::iterator& key, std::string_view field) {
    return key.key_length() == field.size() && short_bytes::same(key.key_c_str(), field.data(), field.size());
}

QVariant toVariant(JsonValue value) {
    switch (value.type()) {
    case element_type::INT64:
        return QVariant::fromValue(qint64(value.get_int64().value_unsafe()));
    case element_type::UINT64:
        return QVariant::fromValue(quint64(value.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return QVariant(value.get_double().value_unsafe());
    case element_type::STRING:
        return QVariant(utf8Text(value.get_string().value_unsafe()));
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
        QVariantMap map;
        const JsonObject fields = value.get_object().value_unsafe();
        for (const auto field : fields)
            map.insert(utf8Text(field.key), toVariant(field.value));
        return map;
    }
    case element_type::NULL_VALUE:
        break;
    }
    return {};
}

} // namespace

JsonArray asArray(JsonValue value, std::string_view what) {
    if (!value.is_array())
        wrongValueType(what, "a list", value);
    return value.get_array().value_unsafe();
}

qint64 asInteger(JsonValue value, std::string_view what) {
    if (!value.is_int64())
        wrongValueType(what, "a whole number", value);
    return value.get_int64().value_unsafe();
}

qint64 asIntegerPart(JsonValue value, std::string_view what) {
    const std::optional<qint64> number = integerPartOf(value, [what] {
        throw FormatException(
            QStringLiteral("%1: the number is out of the whole-number range").arg(utf8Text(what)));
    });
    if (!number)
        wrongValueType(what, "a number", value);
    return *number;
}

JsonObject asElementObject(JsonValue element, std::string_view list, size_t index) {
    if (element.is_object())
        return element.get_object().value_unsafe();
    wrongValueType(std::string(list) + '[' + std::to_string(index) + ']', "an object", element);
}

std::optional<QString> ifText(JsonValue value) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
        return std::nullopt;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<qint64> ifInteger(JsonValue value) {
    int64_t number = 0;
    if (value.get_int64().get(number) != simdjson::SUCCESS)
        return std::nullopt;
    return qint64(number);
}

std::optional<JsonFields> JsonFields::ifObject(JsonValue value) {
    if (!value.is_object())
        return std::nullopt;
    return JsonFields(value.get_object().value_unsafe());
}

bool JsonFields::_seekElsewhere(std::string_view field) {
    // The key found last again, as a reader asks whether a key is there before reading it; else the rest
    // of the object.
    if (_found && isKey(_last, field))
        return true;
    for (JsonObject::iterator key = _next; key != _end; ++key) {
        if (isKey(key, field)) {
            _foundAt(key);
            return true;
        }
    }
    for (JsonObject::iterator key = _begin; key != _next; ++key) {
        if (isKey(key, field)) {
            _foundAt(key);
            return true;
        }
    }
    return false;
}

qint64 JsonFields::_integerPartOfOther(JsonValue value, std::string_view field) {
    const std::optional<qint64> number = integerPartOf(value, [field] {
        throw FormatException(
            QStringLiteral("Field \"%1\": the number is out of the whole-number range").arg(utf8Text(field)));
    });
    if (!number)
        wrongType(field, "a number", value);
    return *number;
}

double JsonFields::_realOfOther(JsonValue value, std::string_view field) {
    if (value.is_uint64())
        return double(value.get_uint64().value_unsafe());
    wrongType(field, "a number", value);
}

QString JsonFields::_text(JsonValue value, std::string_view field) {
    return sharedText(_utf8(value, field));
}

QDateTime JsonFields::_dateTime(JsonValue value, std::string_view field) {
    const std::string_view text = _utf8(value, field);
    if (std::optional<QDateTime> common = commonIsoForm(text))
        return *common;
    return DateTimeText::parseIso(utf8Text(text));
}

void JsonFields::_wrongType(JsonValue value, std::string_view field, const char* expected) {
    wrongType(field, expected, value);
}

void JsonFields::_missing(std::string_view field) {
    throw FormatException(QStringLiteral("Field \"%1\": missing").arg(utf8Text(field)));
}

void JsonFields::_notAnObject(JsonValue value, std::string_view what) {
    wrongValueType(what, "an object", value);
}

std::optional<std::vector<qint64>> JsonFields::optionalIntegerList(std::string_view field) {
    const std::optional<JsonArray> values = optionalList(field);
    if (!values)
        return std::nullopt;
    std::vector<qint64> numbers;
    numbers.reserve(values->size());
    for (JsonValue element : *values) {
        if (!element.is_int64())
            throw FormatException(
                QStringLiteral("Field \"%1\": expected a list of whole numbers").arg(utf8Text(field)));
        numbers.push_back(element.get_int64().value_unsafe());
    }
    return numbers;
}

std::optional<qint64> JsonFields::optionalIntegerInTextForm(std::string_view field) {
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

std::optional<double> JsonFields::optionalRealOrDecimalText(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        return _real(*value, field);
    const std::string_view text = trimmed(value->get_string().value_unsafe());
    // The plain digits the service writes need no pattern.
    double number = 0.0;
    const bool plainDigits = !text.empty() &&
                             text.find_first_not_of("0123456789.-") == std::string_view::npos &&
                             text.front() != '.';
    if (plainDigits || NumberText::isDecimalNumber(text)) {
        const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc() && end == digits.data() + digits.size())
            return number;
        // from_chars leaves a number beyond the range of a double as an error; it reads as infinity.
        if (error == std::errc::result_out_of_range && end == digits.data() + digits.size())
            return utf8Text(digits).toDouble();
    }
    throw FormatException(QStringLiteral("Field \"%1\": expected a decimal number, found the text \"%2\"")
                              .arg(utf8Text(field), utf8Text(text).left(40)));
}

std::optional<QString> JsonFields::optionalTextForm(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return utf8Text(value->get_string().value_unsafe());
    return QString::fromStdString(simdjson::minify(*value));
}

JsonValue JsonFields::object(std::string_view field) {
    const JsonValue value = _required(field);
    if (!value.is_object())
        wrongType(field, "an object", value);
    return value;
}

QVariant JsonFields::optionalAny(std::string_view field) {
    const std::optional<JsonValue> value = _find(field);
    return value ? toVariant(*value) : QVariant();
}
